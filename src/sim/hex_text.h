#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace quellarn::sim {

// "01 03 00 04": upper-case byte pairs separated by one blank.
std::string hexText(std::span<const std::uint8_t> bytes);

}  // namespace quellarn::sim
