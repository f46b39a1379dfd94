#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace quellarn::sim {

// True when the last two bytes are the Modbus CRC of the bytes before them, low byte first.
bool endsWithValidCrc(std::span<const std::uint8_t> frame);

// Appends the CRC of `frame`, low byte first.
void appendCrc(std::vector<std::uint8_t>& frame);

}  // namespace quellarn::sim
