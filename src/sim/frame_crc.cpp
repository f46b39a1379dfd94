/*
 * Checks and appends the two CRC bytes that end a frame.
 */
#include "sim/frame_crc.h"

#include "modbus/crc.h"

namespace quellarn::sim {

bool endsWithValidCrc(std::span<const std::uint8_t> frame) {
  // The least is one byte of content and two of CRC.
  if (frame.size() < 3) return false;
  const std::uint16_t crc = modbusCrc(frame.first(frame.size() - 2));
  return frame[frame.size() - 2] == (crc & 0xFF) && frame[frame.size() - 1] == (crc >> 8);
}

void appendCrc(std::vector<std::uint8_t>& frame) {
  // Computed before the first push_back, which would change the bytes it covers.
  const std::uint16_t crc = modbusCrc(frame);
  frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  frame.push_back(static_cast<std::uint8_t>(crc >> 8));
}

}  // namespace quellarn::sim
