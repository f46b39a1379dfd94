#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/wall_clock.h"

namespace quellarn {

enum class Direction { Sent, Received };

// What the frame's own CRC says: None where there is nothing to check (the operator's terminal bytes, a piece too
// short to carry one, the no-reply mark).
enum class CrcCheck { Ok, Bad, None };

// A coil command sent: coil 13 is the alarm.
struct CoilSwitch {
  int coil = 0;
  bool on = false;
  bool operator==(const CoilSwitch&) const = default;
};

// One frame on the line, or the mark that a request got no reply.
//
// The no-reply mark is a row of its own, not a mark on its request: it comes when the reply window has passed (or the
// next request went out first), after the request was told, so every consumer takes records as they come and never
// goes back to change one. It has no bytes, the direction of the reply it stands for, the request's slave and
// function, and the meaning "bez odpovědi".
struct FrameRecord {
  // A sent frame: when it was written. A received one: when its first byte was handed over by the receiver. The mark:
  // when the reply window ended.
  WallStamp time;
  Direction direction = Direction::Sent;
  std::vector<std::uint8_t> bytes;
  CrcCheck crc = CrcCheck::None;
  // The first two bytes of a Modbus frame; none for terminal bytes or a piece too short.
  std::optional<std::uint8_t> slave;
  std::optional<std::uint8_t> function;
  // In words, Czech, code page 1250: "dotaz čtečky karet", "CRC chybný", "bez odpovědi", ...
  std::string meaning;
  bool noReply = false;
  // A reply with a card number, as the window shows it in its card number field.
  std::optional<std::string> cardNumber;
  // A request that switches a coil.
  std::optional<CoilSwitch> coil;
};

enum class LinkEventKind {
  Opened,    // connect opened the port
  Closed,    // disconnect closed it
  Gone,      // the device vanished while open
  Reopened,  // it came back and was opened again
};

struct LinkEvent {
  WallStamp time;
  LinkEventKind kind = LinkEventKind::Opened;
  std::string port;    // as the window names it: "COM1"
  std::string device;  // as the system does: "/dev/ttyUSB0"
};

enum class LinkState { Closed, Open, Gone, Reopened };

// The link as it stands, and what it has carried since the program started.
struct LinkHealth {
  LinkState state = LinkState::Closed;
  // The port of the last link opened; empty before the first.
  std::string port;
  std::string device;
  // When the state began: the device gone since, reopened at, opened or closed at. None before the first link.
  std::optional<WallStamp> since;
  std::uint64_t requestsSent = 0;  // Modbus requests; the terminal's bytes are not requests
  std::uint64_t replies = 0;       // received frames that answered a request, with a right CRC or not
  std::uint64_t noReply = 0;       // requests whose reply window passed without a byte
  std::uint64_t crcErrors = 0;     // received frames whose CRC is wrong
  // The last reply with a right CRC.
  std::optional<WallStamp> lastReply;
};

}  // namespace quellarn
