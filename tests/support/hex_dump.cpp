/*
 * Turns bytes into upper-case hexadecimal pairs parted by single spaces; the text overload views
 * its characters as bytes and hands them to the span overload.
 */
#include "support/hex_dump.h"

namespace quellarn {

std::string hexDump(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (std::uint8_t byte : bytes) {
    if (!out.empty()) out += ' ';
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
  }
  return out;
}

std::string hexDump(std::string_view bytes) {
  return hexDump(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace quellarn
