#pragma once
#include <cstdint>
#include <span>

namespace quellarn {

// Modbus RTU CRC-16 (reflected polynomial 0xA001, start 0xFFFF, no final xor): one byte's step.
// The byte is taken as unsigned, so a character that was sign-extended on its way here gives the same result.
std::uint16_t ModbusCrc16(std::uint16_t crc, std::uint8_t byte);

// The CRC of a whole frame: from 0xFFFF, a step for each byte in order. On the wire it follows the bytes, low byte
// first; over a frame together with its CRC it is 0.
std::uint16_t modbusCrc(std::span<const std::uint8_t> bytes);

}  // namespace quellarn
