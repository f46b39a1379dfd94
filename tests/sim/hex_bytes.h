/*
 * Turns hex text in the tests into bytes, pairing digits across blanks, so "0 1" also gives 01; a
 * pair that does not start with a hex digit makes std::stoul throw.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quellarn::sim::testing {

// "01 03 00 04" to its bytes; blanks between pairs are optional.
inline std::vector<std::uint8_t> bytesOf(std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  std::string digits;
  for (char c : hex) {
    if (c == ' ') continue;
    digits += c;
    if (digits.size() == 2) {
      bytes.push_back(static_cast<std::uint8_t>(std::stoul(digits, nullptr, 16)));
      digits.clear();
    }
  }
  return bytes;
}

}  // namespace quellarn::sim::testing
