/*
 * Stores the presented card and answers register reads from it.
 */
#include "sim/slave_state.h"

namespace quellarn::sim {

void SlaveState::presentCard(std::string_view card) {
  // The conversion may throw, so it must come before the other two fields change.
  card_ = cardRegistersFor(card);
  lastCard_ = std::string(card);
  cardPresent_ = true;
}

std::uint16_t SlaveState::holdingRegister(std::uint32_t address) const {
  switch (address) {
    case kCardHighRegister:
      return card_.reg2;
    case kCardLowRegister:
      return card_.reg3;
    case kReaderStateRegister:
      return cardPresent_ ? kCardPresent : kNoCard;
    default:
      return 0;
  }
}

}  // namespace quellarn::sim
