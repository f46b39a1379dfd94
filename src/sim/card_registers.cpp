/*
 * Packs an eight-digit card number into two 16-bit registers, refusing numbers whose first two
 * groups of three digits do not fit the layout.
 */
#include "sim/card_registers.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace quellarn::sim {
namespace {

// Expects digits only, which the check in cardRegistersFor() ensures before any call.
int numberOf(std::string_view digits) {
  int value = 0;
  for (char digit : digits) value = value * 10 + (digit - '0');
  return value;
}

// A byte below 100 prints with fewer than three digits and shifts every later position the master reads.
bool fillsThreeDigits(int value) { return value >= 100 && value <= 255; }

}  // namespace

CardRegisters cardRegistersFor(std::string_view card) {
  // The length is tested along with the digits, so the substrings below stay in range.
  const bool eightDigits =
      card.size() == 8 && std::all_of(card.begin(), card.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!eightDigits) throw std::invalid_argument("card number must be 8 digits: '" + std::string(card) + "'");
  const int digits1to3 = numberOf(card.substr(0, 3));
  const int digits4to6 = numberOf(card.substr(3, 3));
  const int digits7to8 = numberOf(card.substr(6, 2));
  if (!fillsThreeDigits(digits1to3) || !fillsThreeDigits(digits4to6)) {
    throw std::invalid_argument("card " + std::string(card) +
                                " cannot be presented: digits 1-3 and 4-6 must each be 100 to 255");
  }
  // Card 16324739 splits into 163, 247 and 39: reg2 is 163 with a zero high byte, reg3 is 247 *
  // 256 + 39 = 63271.
  return CardRegisters{static_cast<std::uint16_t>(digits1to3),
                       static_cast<std::uint16_t>((digits4to6 << 8) | digits7to8)};
}

}  // namespace quellarn::sim
