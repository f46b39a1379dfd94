#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "sim/hex_text.h"

namespace quellarn {

// Bytes as the simulator's frame log shows them, "01 03 00 04", so that a failed comparison shows where two frames
// part; text is taken byte for byte.
inline std::string hexDump(std::span<const std::uint8_t> bytes) { return sim::hexText(bytes); }
inline std::string hexDump(std::string_view bytes) {
  return sim::hexText({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

}  // namespace quellarn
