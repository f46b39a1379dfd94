#pragma once
#include <cstdint>
#include <string_view>

namespace quellarn::sim {

// Holding registers 2 and 3 for one card. The master reads the card number from fixed character
// positions of the reply printed as decimal bytes, so the layout is: a zero byte, then digits 1-3,
// 4-6 and 7-8 of the card as one byte each.
struct CardRegisters {
  std::uint16_t reg2 = 0;
  std::uint16_t reg3 = 0;
};

// Throws std::invalid_argument, with a message for the operator, for a card that the master could not
// read back: anything but eight digits, or digits 1-3 or 4-6 outside 100 to 255.
CardRegisters cardRegistersFor(std::string_view card);

}  // namespace quellarn::sim
