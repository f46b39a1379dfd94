#pragma once
// The frames of the card road as the window sends them and slave 1 answers, for the traffic tests.
#include <cstdint>
#include <vector>

#include "platform/cp1250.h"
#include "platform/wall_clock.h"
#include "support/slave_frame.h"
#include "traffic/traffic_records.h"

namespace quellarn::testing {

using Bytes = std::vector<std::uint8_t>;

// The window's eleven bytes: nine request bytes and their CRC.
inline const Bytes kPoll = withCrc({1, 3, 0, 4, 0, 1, 0, 0, 0});
inline const Bytes kCardRead = withCrc({1, 3, 0, 2, 0, 2, 0, 0, 0});
inline const Bytes kCoil1On = withCrc({1, 15, 0, 1, 0, 1, 2, 255, 0});
inline const Bytes kCoil12Off = withCrc({1, 15, 0, 12, 0, 1, 2, 0, 0});
inline const Bytes kAlarmOn = withCrc({1, 15, 0, 13, 0, 1, 2, 255, 0});
inline const Bytes kAlarmOff = withCrc({1, 15, 0, 13, 0, 1, 2, 0, 0});

inline const Bytes kReaderEmpty = withCrc({1, 3, 2, 0, 1});
inline const Bytes kCardWaiting = withCrc({1, 3, 2, 0, 0});
// Card 16324739 as the window reads it from the decimal text: 163, 247 and the first two digits of 39.
inline const Bytes kCardNumber = withCrc({1, 3, 4, 0, 163, 247, 39});
inline const Bytes kCoil1Done = withCrc({1, 15, 0, 1, 0, 1});
inline const Bytes kAlarmOffDone = withCrc({1, 15, 0, 13, 0, 1});

// The window's poll of the card reader as the monitor records it.
inline FrameRecord pollRecord(const WallStamp& sentAt) {
  return {.time = sentAt,
          .direction = Direction::Sent,
          .bytes = kPoll,
          .crc = CrcCheck::Ok,
          .slave = 1,
          .function = 3,
          .meaning = cp1250("dotaz čtečky karet"),
          .noReply = false,
          .cardNumber = {},
          .coil = {}};
}

// The same frame with its last CRC byte wrong.
inline Bytes spoilt(Bytes frame) {
  // Replaced rather than changed in place: GCC 12's optimiser takes the in-place change for a write past the end.
  const auto last = static_cast<std::uint8_t>(frame.back() ^ 0xFF);
  frame.pop_back();
  frame.push_back(last);
  return frame;
}

}  // namespace quellarn::testing
