/*
 * Writes bytes as two upper-case hex digits each, high half first, with single spaces between.
 */
#include "sim/hex_text.h"

namespace quellarn::sim {

std::string hexText(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

}  // namespace quellarn::sim
