/*
 * Drives the operator's terminal line through the form and checks two results of each send: the
 * blocks written to a recording port and the pieces added to the log. No receiver thread or real
 * port takes part, so the results can be compared as soon as an action returns. Text goes out as
 * its code page 1250 bytes, while number mode reads decimal digits and sends one byte, the value
 * modulo 256. A send starts from the button, from Enter or, with send-as-character checked, from
 * each key.
 */
#include "serial/terminal_send.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/cp1250.h"
#include "support/manual_form.h"
#include "support/recording_port.h"

namespace quellarn {
namespace {

using Texts = std::vector<std::string>;

// The operator's terminal on a connected window: what goes out on the port, and each piece the log receives.
class TerminalSendTest : public ::testing::Test {
 protected:
  TerminalSendTest() {
    // No connect runs in these tests, so the fixture attaches the port and enables the
    // communication group itself. The log is emptied before the observer is set, which keeps that
    // change out of the pieces.
    form.port().attach(&output);
    form.communication.setEnabled(true);
    form.receiveLog.setText("");
    form.receiveLog.observe([this](Property property) {
      if (property != Property::Text) return;
      const std::string& text = form.receiveLog.Text();
      if (!text.starts_with(logSeen)) logSeen.clear();  // emptied or replaced
      // The observer gets the whole text each time, so a piece is what follows the text seen
      // before: "Posláno:" growing to "Posláno:AB" gives "AB". A change event that adds nothing
      // gives an empty piece, as the empty text case expects. Cutting by bytes cannot split a
      // character, since the code page has one byte for each.
      pieces.push_back(utf8FromCp1250(text.substr(logSeen.size())));
      logSeen = text;
    });
  }

  void type(std::string_view utf8) { form.operatorWrite(form.terminalLine, cp1250(utf8)); }
  void numberMode() { form.operatorCheck(form.sendAsNumberBox, true); }
  void send() { form.operatorClick(form.terminalSendButton); }

  ManualForm window;
  TForm1& form = window.form;
  RecordingPort output;
  Texts pieces;  // UTF-8

 private:
  std::string logSeen;
};

struct SendCase {
  const char* name;
  bool asNumber;
  std::string typed;  // UTF-8
  Texts calls;
  Texts pieces;
};

void PrintTo(const SendCase& c, std::ostream* out) { *out << c.name; }

class TerminalSendCases : public TerminalSendTest, public ::testing::WithParamInterface<SendCase> {};

TEST_P(TerminalSendCases, SendsAndLogs) {
  const SendCase& c = GetParam();
  if (c.asNumber) numberMode();
  type(c.typed);

  send();

  EXPECT_EQ(output.hexBlocks(), c.calls);
  EXPECT_EQ(pieces, c.pieces);
}

const std::string kNumberMark = " (číselná hodnota)\r\n";
const std::string kRefused = "Neplatné číslo\r\n";

// The log is expected to show the value that was sent, not the digits typed: 300 is logged as 44
// and goes out as 2C.
SendCase number(const char* name, std::string typed, const char* byteHex, const char* value) {
  return {name, true, std::move(typed), {byteHex}, {"Posláno:", value, kNumberMark}};
}

// A refused number writes nothing to the port and logs its message as a single piece, without the
// "Posláno:" before it.
SendCase refused(const char* name, std::string typed) { return {name, true, std::move(typed), {}, {kRefused}}; }

INSTANTIATE_TEST_SUITE_P(
    Modes, TerminalSendCases,
    ::testing::Values(SendCase{"TextTwoCharacters", false, "AB", {"41 42"}, {"Posláno:", "AB", "\r\n"}},
                      SendCase{"TextEmptyWritesNothing", false, "", {}, {"Posláno:", "", "\r\n"}},
                      SendCase{"TextHighCharacterIsOneByte", false, "á", {"E1"}, {"Posláno:", "á", "\r\n"}},
                      number("Number", "65", "41", "65"), number("NumberWrapsAt256", "256", "00", "0"),
                      number("NumberAbove256", "300", "2C", "44"), number("NumberLeadingZeros", "007", "07", "7"),
                      number("NumberEmptyIsZero", "", "00", "0"),
                      number("NumberBeyond32Bits", "12345678901234567890", "D2", "210"),
                      refused("NumberWithSign", "-5"), refused("NumberWithTrailingBlank", "5 "),
                      refused("NumberWithLetter", "1a")),
    [](const auto& info) { return std::string(info.param.name); });

std::string characters(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += static_cast<char>('0' + i % 10);
  return text;
}

TEST_F(TerminalSendTest, TextSendTakesTheFirst255Characters) {
  const std::string typed = characters(300);
  type(typed);

  send();

  const std::string sent = typed.substr(0, 255);
  ASSERT_EQ(output.hexBlocks().size(), 1u);
  // Two hex digits for each byte and a blank between neighbours: 255 bytes give 764 characters.
  EXPECT_EQ(output.hexBlocks()[0].size(), 3U * 255 - 1);
  EXPECT_EQ(pieces, (Texts{"Posláno:", sent, "\r\n"}));
}

TEST_F(TerminalSendTest, NumberSendReadsAtMost254Characters) {
  numberMode();
  // If the x were read, the number would be refused as "1a" is. Only the last eight digits decide
  // the result, because 256 divides 100000000: they are 67890123, which leaves 203, hex CB.
  type(characters(254) + "x");

  send();

  // The letter lies beyond the read; the 254 digits 0123456789... are 203 modulo 256.
  EXPECT_EQ(output.hexBlocks(), (Texts{"CB"}));
  EXPECT_EQ(pieces, (Texts{"Posláno:", "203", kNumberMark}));
}

TEST_F(TerminalSendTest, TypingWithSendAsCharacterSendsEachKeyAtOnce) {
  form.operatorCheck(form.sendAsCharacterBox, true);

  form.operatorKeyPress(form.terminalLine, 'A');

  EXPECT_EQ(output.hexBlocks(), (Texts{"ahead 41"}));
  EXPECT_EQ(pieces, (Texts{"Posláno:", "A", "\r\n"}));

  // The handler takes the key by reference and could change it, so it is called directly here with
  // a variable that can be checked afterwards.
  char key = 'B';
  form.Edit1KeyPress(&form.terminalLine, key);
  EXPECT_EQ(key, 'B') << "the key goes on to the text unchanged";
}

TEST_F(TerminalSendTest, TypingWithoutSendAsCharacterSendsNothing) {
  form.operatorKeyPress(form.terminalLine, 'A');

  EXPECT_TRUE(output.hexBlocks().empty());
  EXPECT_TRUE(pieces.empty());
}

TEST_F(TerminalSendTest, EnterSendsTheText) {
  type("AB");

  form.operatorKeyPress(form.terminalLine, '\r');

  EXPECT_EQ(output.hexBlocks(), (Texts{"41 42"}));
  EXPECT_EQ(pieces, (Texts{"Posláno:", "AB", "\r\n"}));
}

TEST_F(TerminalSendTest, EnterWithSendAsCharacterSendsItsOwnByteFirst) {
  form.operatorCheck(form.sendAsCharacterBox, true);
  numberMode();
  type("12");

  form.operatorKeyPress(form.terminalLine, '\r');

  // Enter first goes out as a character like any other key, and is logged as text although number
  // mode is on. Then it triggers the send of the line, where "12" becomes the byte 0C.
  EXPECT_EQ(output.hexBlocks(), (Texts{"ahead 0D", "0C"}));
  EXPECT_EQ(pieces, (Texts{"Posláno:", "\r", "\r\n", "Posláno:", "12", kNumberMark}));
}

TEST_F(TerminalSendTest, ResetEmptiesTheLog) {
  type("AB");
  send();

  form.operatorClick(form.logResetButton);

  EXPECT_EQ(form.receiveLog.Text(), "");
}

}  // namespace
}  // namespace quellarn
