#pragma once
#include "platform/cp1250.h"
#include "traffic/traffic_records.h"

namespace quellarn::bench {

// The shortest row the monitor's table holds: one received byte that answers nothing. The longest usual one: a
// coil switched, the card road's 11-byte request.
enum class RowKind { OneByte, CoilRequest };

inline FrameRecord recordOf(RowKind kind) {
  FrameRecord record;
  record.time.local = {13, 16, 6};
  record.time.millisecond = 123;
  if (kind == RowKind::OneByte) {
    record.direction = Direction::Received;
    record.bytes = {0x5A};
    record.meaning = cp1250("neznámý rámec");
  } else {
    record.direction = Direction::Sent;
    record.bytes = {0x01, 0x0F, 0x00, 0x0C, 0x00, 0x01, 0x01, 0xFF, 0x00, 0x2F, 0x44};
    record.crc = CrcCheck::Ok;
    record.slave = 0x01;
    record.function = 0x0F;
    record.meaning = cp1250("zapnout cívku 12");
    record.coil = CoilSwitch{12, true};
  }
  return record;
}

}  // namespace quellarn::bench
