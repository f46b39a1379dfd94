#pragma once
#include <cstdint>

namespace quellarn {

// Modbus RTU CRC-16 (reflected polynomial 0xA001, start 0xFFFF, no final xor): one byte's step.
// Only the low eight bits of `byte` count, so a sign-extended byte gives the same result.
std::uint16_t ModbusCrc16(std::uint16_t crc, std::uint8_t byte);

}  // namespace quellarn
