// The request fields and the toolkit's integer reading on arbitrary text: texts written into the decimal fields and
// their hexadecimal twins, sends of whatever the twins hold, and the conversions on their own. Nothing may crash and
// the only error allowed out of them is the conversion error; what does convert is checked against the readings the
// window promises.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "modbus/crc.h"
#include "modbus/request_fields.h"
#include "modbus/request_frame.h"
#include "platform/conversions.h"
#include "platform/errors.h"
#include "started_form.h"

namespace {

using quellarn::fuzz::require;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int hexValue(char c) { return isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

// The reading StrToInt promises: blanks, a sign, then decimal digits within 32 bits, or "$", "0x" or "x" and
// hexadecimal digits within 32 bits. Nothing for any other text.
std::optional<std::int32_t> promisedReading(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  int base = 10;
  for (std::string_view prefix : {"$", "0x", "0X", "x", "X"}) {
    if (text.starts_with(prefix) && text.size() > prefix.size()) {
      base = 16;
      text.remove_prefix(prefix.size());
      break;
    }
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (base == 10 ? !isDigit(c) : !isHexDigit(c)) return std::nullopt;
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(hexValue(c));
    if (value > 0xFFFFFFFFULL) return std::nullopt;
  }
  if (base == 10 && value > (negative ? 0x80000000ULL : 0x7FFFFFFFULL)) return std::nullopt;
  const auto bits = static_cast<std::uint32_t>(value);
  return static_cast<std::int32_t>(negative ? 0U - bits : bits);
}

// Runs `step`; a conversion error is an allowed outcome, any other error a finding.
template <typename Step>
bool converts(Step step) {
  try {
    step();
    return true;
  } catch (const quellarn::EConvertError&) {
    return false;
  } catch (const std::exception& error) {
    require(false, std::string("only the conversion error leaves a handler, not: ") + error.what());
  }
  return false;
}

void checkConversions(std::string_view text) {
  std::int32_t value = 0;
  const bool read = converts([&] { value = quellarn::StrToInt(text); });
  const std::optional<std::int32_t> promised = promisedReading(text);
  require(read == promised.has_value(), "StrToInt accepts exactly the promised texts");
  if (read) require(value == *promised, "StrToInt reads the promised value");
  if (read) {
    require(quellarn::StrToInt("$" + quellarn::IntToHex(value, 8)) == value, "IntToHex reads back");
  }

  // A piece of the request text of up to two characters: one or two hexadecimal digits, or "$" and one.
  const std::string_view piece = text.substr(0, 2);
  std::int32_t byte = 0;
  const bool pieceRead = converts([&] { byte = quellarn::HexTextToInt(piece); });
  const bool hexPiece = !piece.empty() && isHexDigit(piece.back()) && (piece.size() == 1 || piece[0] == '$' ||
                                                                      isHexDigit(piece[0]));
  require(pieceRead == hexPiece, "a request piece converts exactly when it is hexadecimal");
  if (pieceRead) {
    const int expected = piece.size() == 2 && piece[0] != '$' ? hexValue(piece[0]) * 16 + hexValue(piece[1])
                                                              : hexValue(piece.back());
    require(byte == expected, "a request piece gives its hexadecimal value");
  }
}

void writeDecimal(quellarn::FormFixture& f, const quellarn::RequestFieldPair& pair, std::size_t index, std::string text) {
  const quellarn::FieldPairRule& rule = quellarn::RequestFields::ruleOf(index);
  const bool changes = text != pair.decimal.Text();
  const std::string twinBefore = pair.hex.Text();
  const std::size_t messagesBefore = f.platform.shownMessages().size();
  const bool ok = converts([&] { pair.decimal.setText(text); });
  if (!changes) return require(ok && pair.hex.Text() == twinBefore, "writing the same text does nothing");
  if (text.empty()) {
    require(ok && pair.hex.Text() == std::string(static_cast<std::size_t>(rule.twinDigits), '0'),
            "an emptied field puts zeros into its twin");
    return;
  }
  const std::optional<std::int32_t> value = promisedReading(text);
  require(ok == value.has_value(), "a decimal field converts exactly the promised texts");
  if (!ok) return require(pair.hex.Text() == twinBefore, "a failed conversion leaves the twin");
  const bool outOfRange = *value < 0 || *value > rule.maximum;
  require(f.platform.shownMessages().size() == messagesBefore + (outOfRange ? 1 : 0),
          "a value out of range, and only such a value, shows the range message");
  const std::string& twin = pair.hex.Text();
  require(twin.size() >= static_cast<std::size_t>(rule.twinDigits) && twin.size() <= 8, "the twin's width");
  std::uint32_t twinValue = 0;
  for (char c : twin) {
    require(isDigit(c) || (c >= 'A' && c <= 'F'), "the twin is upper-case hexadecimal");
    twinValue = twinValue * 16 + static_cast<std::uint32_t>(hexValue(c));
  }
  require(twinValue == static_cast<std::uint32_t>(*value), "the twin holds the decimal field's value");
}

void send(quellarn::FormFixture& f) {
  f.port.clear();
  if (!converts([&] { f.form.Button8Click(&f.form.sendButton); })) {
    return require(f.port.blocks().empty(), "a send that fails to convert writes nothing");
  }
  require(f.port.blocks().size() == 1 && f.port.blocks()[0].bytes.size() == 11, "a send writes eleven bytes");
  require(quellarn::modbusCrc(f.port.blocks()[0].bytes) == 0, "the frame ends in its CRC");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  quellarn::StartedForm f;
  quellarn::TForm1& form = f.form;
  f.openPort();
  const quellarn::RequestFieldPairs& pairs = form.requestPairs;
  while (input.remaining_bytes() > 0) {
    const auto step = input.ConsumeIntegralInRange<int>(0, 3);
    const auto index = input.ConsumeIntegralInRange<std::size_t>(0, pairs.size() - 1);
    std::string text = input.ConsumeRandomLengthString(24);
    switch (step) {
      case 0:
        writeDecimal(f, pairs[index], index, std::move(text));
        break;
      case 1:
        pairs[index].hex.setText(std::move(text));  // the twins have no handler: typed text is sent as it is
        break;
      case 2:
        send(f);
        break;
      default:
        checkConversions(text);
        break;
    }
  }
  return 0;
}
