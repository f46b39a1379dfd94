#pragma once
#include <cstdint>
#include <vector>

#include "modbus/crc.h"

namespace quellarn::testing {

// The frame as a slave sends it: its Modbus CRC appended, low byte first.
inline std::vector<std::uint8_t> withCrc(std::vector<std::uint8_t> frame) {
  const std::uint16_t crc = modbusCrc(frame);
  frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  frame.push_back(static_cast<std::uint8_t>(crc >> 8));
  return frame;
}

}  // namespace quellarn::testing
