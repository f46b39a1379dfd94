/*
 * Reads hexadecimal request text and completes nine request bytes with their CRC.
 */
#include "modbus/request_frame.h"

#include <string>

#include "modbus/crc.h"
#include "platform/conversions.h"

namespace quellarn {

std::int32_t HexTextToInt(std::string_view piece) {
  if (piece.find('$') != std::string_view::npos) return StrToInt(piece);
  // "1F" becomes "$1F" and reads as 31.
  std::string hex(1, '$');
  hex += piece;
  return StrToInt(hex);
}

RequestFrame requestFrame(const RequestBytes& bytes) {
  RequestFrame frame{};
  for (std::size_t i = 0; i < bytes.size(); ++i) frame[i] = bytes[i];
  const std::uint16_t crc = modbusCrc(bytes);
  // A CRC of 0x1234 goes out as 0x34, then 0x12.
  frame[9] = static_cast<std::uint8_t>(crc & 0xFF);
  frame[10] = static_cast<std::uint8_t>(crc >> 8);
  return frame;
}

}  // namespace quellarn
