/*
 * Maps records and enum values to the fixed words and JSON lines that other programs read. The
 * words are part of the file format, so changing one here changes what those readers must expect.
 * Both line builders leave out the line end, which the caller adds.
 */
#include "traffic/traffic_json.h"

#include "platform/cp1250.h"
#include "traffic/json_object.h"
#include "traffic/traffic_text.h"

namespace quellarn {
namespace {

std::string_view directionName(Direction direction) { return direction == Direction::Sent ? "tx" : "rx"; }

std::string_view crcName(CrcCheck crc) {
  switch (crc) {
    case CrcCheck::Ok:
      return "ok";
    case CrcCheck::Bad:
      return "bad";
    case CrcCheck::None:
      return "none";
  }
  // Reached only by a value outside the enumerators; the switch has no default, so a compiler can
  // warn when a new one is not handled.
  return "none";
}

std::string_view eventName(LinkEventKind kind) {
  switch (kind) {
    case LinkEventKind::Opened:
      return "open";
    case LinkEventKind::Closed:
      return "close";
    case LinkEventKind::Gone:
      return "gone";
    case LinkEventKind::Reopened:
      return "reopened";
  }
  return "open";
}

}  // namespace

// The meaning is held in code page 1250 and must be converted, or jsonString() would replace its
// accented letters. A frame without bytes gives an empty "hex" and a count of 0.
std::string trafficLogLine(const FrameRecord& record) {
  return JsonObject()
      .text("time", utcText(record.time))
      .text("dir", directionName(record.direction))
      .text("hex", hexText(record.bytes))
      .number("bytes", record.bytes.size())
      .text("crc", crcName(record.crc))
      .numberOrNull("slave", record.slave)
      .numberOrNull("function", record.function)
      .text("meaning", utf8FromCp1250(record.meaning))
      .str();
}

std::string trafficLogLine(const LinkEvent& event) {
  return JsonObject()
      .text("time", utcText(event.time))
      .text("event", eventName(event.kind))
      .text("port", event.port)
      .text("device", event.device)
      .str();
}

std::string_view linkStateName(LinkState state) {
  switch (state) {
    case LinkState::Closed:
      return "closed";
    case LinkState::Open:
      return "open";
    case LinkState::Gone:
      return "gone";
    case LinkState::Reopened:
      return "reopened";
  }
  return "closed";
}

}  // namespace quellarn
