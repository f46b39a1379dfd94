/*
 * Turns a card text into its owner's worker code by a linear search of the entries, where the
 * first match wins, and writes that code into the worker field.
 */
#include "access/card_table.h"

#include <algorithm>

#include "platform/conversions.h"

namespace quellarn {
namespace {
constexpr std::size_t kCardNumberLength = 8;
}

std::optional<std::uint32_t> CardTable::workerCodeOf(std::int32_t cardNumber) const {
  const auto found = std::ranges::find(entries_, cardNumber, &CardEntry::cardNumber);
  if (found == entries_.end()) return std::nullopt;
  return found->workerCode;
}

std::optional<std::uint32_t> CardTable::workerCodeOf(std::string_view cardText) const {
  if (cardText.size() != kCardNumberLength) return std::nullopt;
  // Leading zeros do not matter here: "00001234" looks for card 1234.
  return workerCodeOf(atol32(cardText));
}

void CardTable::workerForCard(std::string_view cardText, TMemo& workerField) const {
  const auto workerCode = workerCodeOf(cardText);
  if (!workerCode) return;
  workerField.setText("");
  workerField.append(IntToStr(*workerCode));
}

}  // namespace quellarn
