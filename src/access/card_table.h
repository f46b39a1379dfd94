#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/controls.h"
#include "platform/settings.h"

namespace quellarn {

// The known cards and their owners' worker codes, as the settings give them; read only while the system runs.
class CardTable {
 public:
  explicit CardTable(std::vector<CardEntry> entries) : entries_(std::move(entries)) {}

  std::optional<std::uint32_t> workerCodeOf(std::int32_t cardNumber) const;

  // The change of the card number field: a known card puts its owner's worker code into `workerField`, always passing
  // through the empty text, so that the same card read again starts the lookup again. Only a text of exactly 8
  // characters is a card number; anything else, or an unknown card, changes nothing.
  void workerForCard(std::string_view cardText, TMemo& workerField) const;

 private:
  std::vector<CardEntry> entries_;
};

}  // namespace quellarn
