#pragma once
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace quellarn::testing {

// What the receive log reads once these bytes have come in: each as at least two decimal digits and a blank, values
// above 127 unsigned. Written here another way than the receiver's pieces, to check them against.
inline std::string logTextOf(std::span<const std::uint8_t> bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes) {
    char digits[5];
    std::snprintf(digits, sizeof digits, "%02u ", static_cast<unsigned>(byte));
    text += digits;
  }
  return text;
}

}  // namespace quellarn::testing
