// The operator at his worst: long texts typed or pasted into every field of the window, characters its code page
// lacks. Handlers may complain in message boxes, but the window goes on, and the loop comes back once the request
// fields hold a request again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <ostream>
#include <string>
#include <vector>

#include "platform/cp1250.h"
#include "support/file_bytes.h"
#include "support/form_fixture.h"
#include "support/hex_dump.h"

namespace quellarn {
namespace {

using std::chrono::milliseconds;

enum class Entry { TypedKeyByKey, PastedAtOnce };

struct OperatorInput {
  const char* name;
  Entry entry;
  std::string utf8;    // what the screen gives
  std::string model;   // what a field without a handler then holds, code page 1250
};

void PrintTo(const OperatorInput& input, std::ostream* out) { *out << input.name; }

std::string repeated(std::string_view unit, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += unit;
  return out;
}

// Thirty characters, starting with digits so that the number fields read them.
constexpr std::string_view kCzechUnit = "123 Příliš žluťoučký kůň $x-+;";
constexpr std::string_view kCzechUnitCp1250 = "123 P\xF8\xED" "li\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 $x-+;";
// Ten characters, four of which the code page lacks: an emoji, a Chinese one, n with tilde, a combining accent.
constexpr std::string_view kForeignUnit = "9€😀中ñé\xCC\x81zčy";
constexpr std::string_view kForeignUnitCp1250 = "9\x80???\xE9?z\xE8y";
constexpr std::string_view kPastedUnit = "100\r\n200\r\nPoplach 😀!\r\n";
constexpr std::string_view kPastedUnitCp1250 = "100\r\n200\r\nPoplach ?!\r\n";

const OperatorInput kInputs[] = {
    {"ThreeHundredCharactersTyped", Entry::TypedKeyByKey, repeated(kCzechUnit, 10), repeated(kCzechUnitCp1250, 10)},
    {"CharactersOutsideTheCodePageTyped", Entry::TypedKeyByKey, repeated(kForeignUnit, 30),
     repeated(kForeignUnitCp1250, 30)},
    {"LongTextWithLineEndsPasted", Entry::PastedAtOnce, repeated(kPastedUnit, 15), repeated(kPastedUnitCp1250, 15)},
};

// The first UTF-8 character of `text` and its length.
std::size_t firstCharacterLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text.front());
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return std::min(length, text.size());
}

bool isKnownMessage(const std::string& text) {
  return text == "Hodnota je mimo rozsah 0-255" || text == "Hodnota je mimo rozsah 0-65535" ||
         (text.starts_with("'") && text.ends_with("' is not a valid integer value"));
}

// The window after start-up on a connected port, every group open to input, so that every field takes the text.
class OperatorInputStorm : public ::testing::TestWithParam<OperatorInput>, protected FormFixture {
 protected:
  void SetUp() override {
    quietSite();
    form.dispatch().run([this] { form.FormCreate(&form); });
    openPort();
    form.communication.setEnabled(true);
    form.sendButton.Click();
  }

  // Key by key as a line edit reports it, into the emptied field: the key first, then the text with it.
  void type(TControl& control, std::string_view utf8) {
    enter(control, "");
    while (!utf8.empty()) {
      const std::size_t length = firstCharacterLength(utf8);
      const std::string key = cp1250(utf8.substr(0, length));
      utf8.remove_prefix(length);
      if (auto* edit = dynamic_cast<TEdit*>(&control)) {
        for (const char c : key) form.operatorKeyPress(*edit, c);
      }
      enter(control, currentText(control) + key);
    }
  }
  std::string currentText(TControl& control) {
    if (auto* text = dynamic_cast<TTextControl*>(&control)) return text->Text();
    return dynamic_cast<TComboBox&>(control).Text();
  }
  void enter(TControl& control, std::string text) {
    if (auto* textControl = dynamic_cast<TTextControl*>(&control)) return form.operatorWrite(*textControl, text);
    form.operatorWrite(dynamic_cast<TComboBox&>(control), text);
  }

  std::vector<TControl*> fieldsTakingText() const {
    std::vector<TControl*> fields;
    for (TControl* control : form.controls()) {
      const ControlKind kind = control->kind();
      if (kind == ControlKind::Edit || kind == ControlKind::Memo || kind == ControlKind::ComboBox) {
        fields.push_back(control);
      }
    }
    return fields;
  }
};

TEST_P(OperatorInputStorm, IntoEveryFieldLeavesAWindowThatWorks) {
  const OperatorInput& input = GetParam();
  const std::vector<TControl*> fields = fieldsTakingText();
  ASSERT_EQ(fields.size(), 37U) << "every edit field, memo and drop-down";
  for (TControl* field : fields) {
    SCOPED_TRACE(field->Name());
    if (input.entry == Entry::TypedKeyByKey) {
      type(*field, input.utf8);
    } else {
      enter(*field, cp1250(input.utf8));
    }
  }

  // Fields that no handler and no tick touch keep what came, each unknown character as '?'.
  EXPECT_EQ(hexDump(form.terminalLine.Text()), hexDump(input.model));
  EXPECT_EQ(hexDump(form.portList.Text()), hexDump(input.model));
  EXPECT_EQ(hexDump(form.assignmentListing.Text()), hexDump(input.model));
  // The request fields' handlers complained; nothing else did.
  ASSERT_FALSE(messages().empty());
  for (const std::string& message : messages()) EXPECT_TRUE(isKnownMessage(message)) << message;

  // The operator puts a request back, and the sends unwind every pause the commands took.
  constexpr RequestPreset kTyped = {"1", "3", "4", "1", "0", "0", "0"};
  for (std::size_t i = 0; i < kTyped.size(); ++i)
    form.operatorWrite(form.requestPairs[i].decimal, std::string(kTyped[i]));
  // And the web application's next assignment is taken over.
  put("rozSQLkobka.txt", "1");
  put("rozSQLlinka.txt", "1");
  put("rozSQLpracovnik.txt", "300");
  platform.clearShownMessages();
  const int ticksToUnwind = form.pollPauseCount() / 2 + 2;
  platform.advance(milliseconds(5000) * ticksToUnwind);

  EXPECT_EQ(messages(), std::vector<std::string>{});
  EXPECT_EQ(form.pollPauseCount(), 0);
  EXPECT_EQ(port.hexBlocks().back(), "01 03 00 04 00 01 00 00 00 47 0D");
  EXPECT_NE(form.assignments().findAssignment("300"), nullptr);
  EXPECT_TRUE(form.sendTimer.Enabled());
  EXPECT_EQ(platform.activeTimers(), 2);
}

INSTANTIATE_TEST_SUITE_P(Inputs, OperatorInputStorm, ::testing::ValuesIn(kInputs),
                         [](const ::testing::TestParamInfo<OperatorInput>& info) { return info.param.name; });

}  // namespace
}  // namespace quellarn
