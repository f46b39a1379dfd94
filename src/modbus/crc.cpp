/*
 * Computes the CRC bit by bit without a table, carrying the running value from byte to byte.
 */
#include "modbus/crc.h"

namespace quellarn {

std::uint16_t ModbusCrc16(std::uint16_t crc, std::uint8_t byte) {
  crc ^= byte;
  for (int bit = 0; bit < 8; ++bit) {
    // Read before the shift, which discards this bit.
    const bool lowBitSet = (crc & 1U) != 0;
    crc = static_cast<std::uint16_t>(crc >> 1);
    if (lowBitSet) crc ^= 0xA001U;
  }
  return crc;
}

std::uint16_t modbusCrc(std::span<const std::uint8_t> bytes) {
  std::uint16_t crc = 0xFFFF;
  for (const std::uint8_t byte : bytes) crc = ModbusCrc16(crc, byte);
  return crc;
}

}  // namespace quellarn
