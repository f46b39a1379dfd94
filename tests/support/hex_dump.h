#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "traffic/traffic_text.h"

namespace quellarn {

// Bytes as the traffic monitor and the simulator's frame log show them, "01 03 00 04", so that a failed comparison
// shows where two frames part; text is taken byte for byte.
inline std::string hexDump(std::span<const std::uint8_t> bytes) { return hexText(bytes); }
inline std::string hexDump(std::string_view bytes) {
  return hexText({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

}  // namespace quellarn
