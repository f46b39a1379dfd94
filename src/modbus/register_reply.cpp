#include "modbus/register_reply.h"

#include <array>
#include <cstdint>

#include "modbus/crc.h"

namespace quellarn {
namespace {

constexpr std::uint8_t kCardReader = 1;
constexpr std::uint8_t kReadHoldingRegisters = 3;
// Slave, function, byte count.
constexpr std::size_t kHeadLength = 3;
constexpr std::size_t kCrcLength = 2;
// The receive log shows a byte as two digits below 100 and three from 100, then a blank.
constexpr std::size_t kLongestByteText = 3;

std::optional<unsigned> digitsValue(std::string_view text) {
  unsigned value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value;
}

// The byte behind a text the receiver writes for one; nothing for any other text.
std::optional<std::uint8_t> loggedByte(std::string_view text) {
  const std::optional<unsigned> value = digitsValue(text);
  if (!value || text.size() < 2 || text.size() > kLongestByteText || *value > 255 ||
      (*value >= 100) != (text.size() == kLongestByteText)) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(*value);
}

// A byte's text the receiver may still be writing: its first pieces come before its blank.
bool beginsALoggedByte(std::string_view text) {
  const std::optional<unsigned> value = digitsValue(text);
  return value && !text.empty() && text.size() <= kLongestByteText && *value <= 255;
}

}  // namespace

RegisterReply registerReplyIn(std::string_view log, const std::optional<RequestBytes>& asked) {
  if (!asked || (*asked)[0] != kCardReader || (*asked)[1] != kReadHoldingRegisters) return RegisterReply::NotIt;
  const std::size_t dataBytes = 2 * ((std::size_t{(*asked)[4]} << 8) | (*asked)[5]);
  if (dataBytes > 255) return RegisterReply::NotIt;
  const std::array<std::uint8_t, kHeadLength> head = {kCardReader, kReadHoldingRegisters,
                                                      static_cast<std::uint8_t>(dataBytes)};
  const std::size_t length = kHeadLength + dataBytes + kCrcLength;

  std::uint16_t crc = 0xFFFF;
  std::uint16_t crcReceived = 0;
  std::size_t count = 0;
  std::size_t at = 0;
  while (at < log.size()) {
    // Never further than one byte's text: what follows the reply is not read.
    std::size_t end = at;
    while (end < log.size() && end - at <= kLongestByteText && log[end] != ' ') ++end;
    const std::string_view text = log.substr(at, end - at);
    if (end == log.size()) {
      return count < length && beginsALoggedByte(text) ? RegisterReply::Arriving : RegisterReply::NotIt;
    }
    const std::optional<std::uint8_t> byte = loggedByte(text);
    if (!byte || count == length || (count < kHeadLength && *byte != head[count])) return RegisterReply::NotIt;
    if (count < length - kCrcLength) {
      crc = ModbusCrc16(crc, *byte);
    } else {
      // The CRC comes low byte first.
      crcReceived |= static_cast<std::uint16_t>(*byte << (8 * (count - (length - kCrcLength))));
    }
    ++count;
    at = end + 1;
  }
  if (count < length) return RegisterReply::Arriving;
  return crcReceived == crc ? RegisterReply::Whole : RegisterReply::NotIt;
}

}  // namespace quellarn
