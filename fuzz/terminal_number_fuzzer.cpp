// The terminal's number mode on arbitrary text: the byte sent for a text of digits is the whole decimal number
// modulo 256, however long it is, computed here another way; any other text sends nothing.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/cp1250.h"
#include "serial/terminal_send.h"
#include "started_form.h"

namespace {

using quellarn::fuzz::require;

// 10^8 = 2^8 * 5^8 is a multiple of 256, so every digit before the last eight adds a multiple of 256: the number
// modulo 256 is that of its last eight digits, which fit any integer. Nothing when a character is no digit.
std::optional<unsigned> modulo256(std::string_view digits) {
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  unsigned long value = 0;
  for (char c : digits.substr(digits.size() - std::min<std::size_t>(8, digits.size()))) {
    value = value * 10 + static_cast<unsigned long>(c - '0');
  }
  return static_cast<unsigned>(value % 256);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<unsigned> expected = modulo256(text);
  const std::optional<std::uint8_t> byte = quellarn::decimalByte(text);
  require(byte.has_value() == expected.has_value(), "only a text of digits is a number");
  if (byte) require(*byte == *expected, "the byte is the number modulo 256");

  // The same through the window: the send looks at the first 254 characters.
  quellarn::StartedForm f;
  quellarn::TForm1& form = f.form;
  f.openPort();
  form.sendAsNumberBox.setChecked(true);
  form.terminalLine.setText(text);
  form.Button1Click(&form.terminalSendButton);
  const std::optional<unsigned> sent = modulo256(std::string_view(text).substr(0, 254));
  if (!sent) {
    require(f.port.blocks().empty(), "a text that is no number sends nothing");
    require(form.receiveLog.Text() == quellarn::cp1250("Neplatné číslo\r\n"), "and logs that it is no number");
    return 0;
  }
  const std::vector<std::uint8_t> oneByte = {static_cast<std::uint8_t>(*sent)};
  require(f.port.blocks().size() == 1 && f.port.blocks()[0].bytes == oneByte, "a number sends its one byte");
  require(form.receiveLog.Text() ==
              quellarn::cp1250("Posláno:") + std::to_string(*sent) + quellarn::cp1250(" (číselná hodnota)\r\n"),
          "and logs its value");
  return 0;
}
