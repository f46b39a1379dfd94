#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/controls.h"
#include "platform/message_boxes.h"

namespace quellarn {

// The request's fields in the order of its bytes: slave, function code, start register, count, data byte count and the
// on/off value's high and low byte. A preset, the pair rules and the window's field pairs all go by this order.
enum RequestField : std::size_t {
  kSlaveField,
  kFunctionField,
  kStartRegisterField,
  kCountField,
  kDataBytesField,
  kSwitchHighField,
  kSwitchLowField,
};
inline constexpr std::size_t kRequestFieldCount = 7;

// Seven exact decimal texts, one for each request field. Texts, not numbers: "00" and "0" differ, and that decides
// whether loading fires a change.
using RequestPreset = std::array<std::string_view, kRequestFieldCount>;

// A request field as the window shows it: the decimal text the operator types and its hexadecimal twin.
struct RequestFieldPair {
  TEdit& decimal;
  TEdit& hex;
};
using RequestFieldPairs = std::array<RequestFieldPair, kRequestFieldCount>;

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
  RequestFields(const RequestFieldPairs& pairs, MessageBoxes& boxes) : pairs_(pairs), boxes_(boxes) {}

  // The change of the decimal text of `field`.
  void decimalChanged(std::size_t field);

  // Writes the seven texts in order; each field that changes has its twin filled before the next is written.
  void loadPreset(const RequestPreset& preset);

  static const FieldPairRule& ruleOf(std::size_t field);

 private:
  RequestFieldPairs pairs_;
  MessageBoxes& boxes_;
};

}  // namespace quellarn
