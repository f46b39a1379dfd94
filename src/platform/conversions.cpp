/*
 * Converts integers to and from text, with two readers that differ on bad input: StrToInt refuses
 * the whole text with EConvertError, while atol32 stops at the first character it cannot use and
 * saturates. Both gather digits in 64 bits and check the value after each digit, so that input of
 * any length cannot overflow it.
 */
#include "platform/conversions.h"

#include <limits>

#include "platform/errors.h"

namespace quellarn {
namespace {

[[noreturn]] void failConversion(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::int32_t StrToInt(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';

  bool hex = false;
  if (pos < text.size() && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
    hex = true;
    ++pos;
  } else if (pos + 1 < text.size() && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
    hex = true;
    pos += 2;
  }
  if (pos == text.size()) failConversion(text);

  std::uint64_t value = 0;
  // The limit applies to the magnitude, so it depends on the sign: -2147483648 passes and
  // 2147483648 fails. Hexadecimal may fill all 32 bits.
  const std::uint64_t limit = hex ? 0xFFFFFFFFULL : (negative ? 0x80000000ULL : 0x7FFFFFFFULL);
  for (; pos < text.size(); ++pos) {
    const int digit = hex ? hexDigitValue(text[pos]) : (text[pos] >= '0' && text[pos] <= '9' ? text[pos] - '0' : -1);
    if (digit < 0) failConversion(text);
    value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    if (value > limit) failConversion(text);
  }
  const auto bits = static_cast<std::uint32_t>(value);
  // Negating as unsigned wraps instead of overflowing: for -2147483648 the bits 0x80000000 negate
  // to themselves, the smallest value. $FFFFFFFF reads as -1, and -$FFFFFFFF as 1.
  return static_cast<std::int32_t>(negative ? 0U - bits : bits);
}

std::string IntToHex(std::int32_t value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Unsigned, so that the shift brings in zeros and the loop ends: -1 gives FFFFFFFF even with
  // digits at 2. The loop body runs once for 0, which gives one digit before padding.
  auto bits = static_cast<std::uint32_t>(value);
  std::string out;
  do {
    out.insert(out.begin(), kDigits[bits & 0xF]);
    bits >>= 4;
  } while (bits != 0);
  if (static_cast<int>(out.size()) < digits) out.insert(0, static_cast<std::size_t>(digits) - out.size(), '0');
  return out;
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

std::int32_t atol32(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && isCSpace(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  std::int64_t value = 0;
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
    value = value * 10 + (text[pos] - '0');
    // Held at 2147483648, one past the maximum: more digits cannot overflow it, a negative result
    // can still reach -2147483648, and a positive one is cut to 2147483647 below.
    if (value > kMax + 1) value = kMax + 1;
  }
  if (negative) return static_cast<std::int32_t>(-value);
  return static_cast<std::int32_t>(value > kMax ? kMax : value);
}

}  // namespace quellarn
