#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/controls.h"
#include "platform/message_boxes.h"

namespace quellarn {

// Seven exact decimal texts for Edit3, Edit5, Edit7, Edit9, Edit11, Edit23, Edit26. Texts, not numbers: "00" and "0"
// differ, and that decides whether loading fires a change.
using RequestPreset = std::array<std::string_view, 7>;

// What an emptied decimal field leads to: zeros in its twin only, or zeros in the field itself (whose own change
// then fills the twin).
enum class EmptyField { ZeroTwin, ZeroField };

struct FieldPairRule {
  std::int32_t maximum;
  int twinDigits;
  EmptyField whenEmpty;
  std::string_view emptyText;  // written into the twin or into the field
};

// The decimal request fields and their hexadecimal twins; the mirror runs from decimal to hexadecimal only.
class RequestFields {
 public:
  struct Pair {
    TEdit& decimal;
    TEdit& hex;
  };

  RequestFields(std::array<Pair, 7> pairs, MessageBoxes& boxes) : pairs_(pairs), boxes_(boxes) {}

  // The change of decimal field `index` (0 = Edit3 ... 6 = Edit26).
  void decimalChanged(std::size_t index);

  // Writes the seven texts in order; each field that changes has its twin filled before the next is written.
  void loadPreset(const RequestPreset& preset);

  static const FieldPairRule& ruleOf(std::size_t index);

 private:
  std::array<Pair, 7> pairs_;
  MessageBoxes& boxes_;
};

}  // namespace quellarn
