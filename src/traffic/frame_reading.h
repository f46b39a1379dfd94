#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "traffic/traffic_records.h"

namespace quellarn {

// What a frame says, as the traffic monitor tells it; texts are Czech, code page 1250.
struct FrameReading {
  std::string meaning;
  std::optional<std::string> cardNumber;
  std::optional<CoilSwitch> coil;
};

// The CRC in a frame's last two bytes, low byte first, against the bytes before it; None for fewer than four bytes.
CrcCheck crcCheckOf(std::span<const std::uint8_t> frame);

// The length of the normal reply to `request`, where its function gives one: 5 + 2n for n registers read (functions
// 3 and 4), 5 + (n + 7) / 8 for n coils or inputs read (1 and 2), 8 for a write (5, 6, 15 and 16).
std::optional<std::size_t> expectedReplyLength(std::span<const std::uint8_t> request);

// The length `reply` must have, from its first bytes on, to answer `request`: 5 for an exception of the function
// asked, the expected length for the function itself; none for another slave or function, or while fewer than two
// bytes have come.
std::optional<std::size_t> replyLength(std::span<const std::uint8_t> request, std::span<const std::uint8_t> reply);

// A request the window sent: the card reader's poll, the card number's read, a coil or the alarm switched, or an
// unknown frame.
FrameReading readRequest(std::span<const std::uint8_t> request);

// A received frame, judged against the request before it (empty when the last thing sent was not a request): "CRC
// chybný" for a wrong CRC, the reply to the poll or to the card number's read, a coil's or the alarm's
// acknowledgement, an exception, or an unknown frame.
FrameReading readReply(std::span<const std::uint8_t> request, std::span<const std::uint8_t> reply);

// Bytes of the operator's terminal.
FrameReading readTerminalBytes(std::span<const std::uint8_t> bytes);

// The mark after a request without a reply.
const std::string& noReplyMeaning();

}  // namespace quellarn
