#include "modbus/request_fields.h"

#include <string>

#include "platform/conversions.h"
#include "platform/cp1250.h"

namespace quellarn {
namespace {

// The count warns outside 0-255 although its twin has four digits like the start register's.
constexpr std::array<FieldPairRule, kRequestFieldCount> kRules = {{
    {255, 2, EmptyField::ZeroTwin, "00"},       // slave
    {255, 2, EmptyField::ZeroField, "00"},      // function code
    {65535, 4, EmptyField::ZeroField, "0000"},  // start register
    {255, 4, EmptyField::ZeroField, "0000"},    // count
    {255, 2, EmptyField::ZeroTwin, "00"},       // data byte count
    {255, 2, EmptyField::ZeroTwin, "00"},       // on/off high byte
    {255, 2, EmptyField::ZeroTwin, "00"},       // on/off low byte
}};

const std::string& rangeMessage(std::int32_t maximum) {
  static const std::string k255 = cp1250("Hodnota je mimo rozsah 0-255");
  static const std::string k65535 = cp1250("Hodnota je mimo rozsah 0-65535");
  return maximum == 65535 ? k65535 : k255;
}

}  // namespace

const FieldPairRule& RequestFields::ruleOf(std::size_t field) { return kRules.at(field); }

void RequestFields::decimalChanged(std::size_t field) {
  const RequestFieldPair& pair = pairs_.at(field);
  const FieldPairRule& rule = kRules.at(field);
  if (pair.decimal.Text().empty()) {
    TEdit& target = rule.whenEmpty == EmptyField::ZeroTwin ? pair.hex : pair.decimal;
    target.setText(std::string(rule.emptyText));
    return;
  }
  const std::string converted = pair.decimal.Text();
  const std::int32_t value = StrToInt(converted);
  if (value < 0 || value > rule.maximum) {
    boxes_.show(rangeMessage(rule.maximum));
    // Ticks and the poller's loads run inside the box; a load that gave the field a new text has set its twin too.
    if (pair.decimal.Text() != converted) return;
  }
  // Converted even when out of range: the longer twin then shifts every later byte of the request.
  pair.hex.setText(IntToHex(value, rule.twinDigits));
}

void RequestFields::loadPreset(const RequestPreset& preset) {
  for (std::size_t i = 0; i < pairs_.size(); ++i) pairs_[i].decimal.setText(std::string(preset[i]));
}

}  // namespace quellarn
