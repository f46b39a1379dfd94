#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quellarn {

// Bytes as upper-case hexadecimal pairs separated by blanks, "01 03 00 04", so that a failed comparison shows where
// two frames part.
std::string hexDump(std::span<const std::uint8_t> bytes);
std::string hexDump(std::string_view bytes);

}  // namespace quellarn
