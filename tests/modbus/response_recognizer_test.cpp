#include "modbus/response_recognizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "access/output_commands.h"
#include "serial/receive_log.h"
#include "support/manual_form.h"

namespace quellarn {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Texts = std::vector<std::string>;

// Replies with their CRC, as slave 1 sends them.
const Bytes kPollReplyOne = {1, 3, 2, 0, 1, 121, 132};
const Bytes kPollReplyZero = {1, 3, 2, 0, 0, 184, 68};
const Bytes kCardReply = {1, 3, 4, 0, 163, 247, 39, 12, 59};
const Bytes kCoilReply = {1, 15, 0, 1, 0, 1, 197, 203};

// As the receiver appends: every piece of every byte on its own.
void receive(TMemo& log, const Bytes& bytes) {
  for (std::uint8_t byte : bytes) {
    for (const std::string& piece : receiveLogPieces(byte)) log.append(piece);
  }
}

std::map<std::string, std::string> textsOf(const TForm1& form) {
  std::map<std::string, std::string> texts;
  for (const TControl* control : form.controls()) {
    if (const auto* text = dynamic_cast<const TTextControl*>(control))
      texts[std::string(control->Name())] = text->Text();
  }
  return texts;
}

Texts changedBetween(const std::map<std::string, std::string>& before,
                     const std::map<std::string, std::string>& after) {
  Texts names;
  for (const auto& [name, text] : after) {
    if (before.at(name) != text) names.push_back(name);
  }
  return names;
}

struct CountingPause final : PollPause {
  std::function<void()> onPause;
  void pause() override { onPause(); }
  void resume() override {}
};

// What one run of the recognizer did, and the log it saw.
struct RecognizerRun {
  std::string log;
  std::string latchAfter;
  int pauses;
  int cardReads;
  Texts events;  // in order: "pause", "card read", "Edit15 <text>" (as its handler starts), "Edit16 <text>"
};

// The window's receive log drives a recognizer on the window's own fields whose pauses and card reads are counted.
class ResponseRecognizerTest : public ::testing::Test {
 protected:
  ResponseRecognizerTest() {
    form.receiveLog.setText("");
    form.cardLatch.setText("0");
    form.receiveLog.OnChange = [this](TObject*) { recognize(); };
    form.cardNumber.OnChange = [this](TObject* sender) {
      events.push_back("Edit15 " + form.cardNumber.Text());
      form.Edit15Change(sender);
    };
    form.cardLatch.OnChange = [this](TObject*) { events.push_back("Edit16 " + form.cardLatch.Text()); };
    poller.onPause = [this] {
      ++pauses;
      events.push_back("pause");
    };
  }

  void receive(const Bytes& bytes) { quellarn::receive(form.receiveLog, bytes); }

  Texts logsOfRunsThat(const std::function<bool(const RecognizerRun&)>& acted) const {
    Texts logs;
    for (const RecognizerRun& run : runs) {
      if (acted(run)) logs.push_back(run.log);
    }
    return logs;
  }

  Texts cardNumberTexts() const {
    const std::string prefix = "Edit15 ";
    Texts texts;
    for (const std::string& event : events) {
      if (event.starts_with(prefix)) texts.push_back(event.substr(prefix.size()));
    }
    return texts;
  }

  ManualForm window;
  TForm1& form = window.form;
  CountingPause poller;
  int pauses = 0;
  int cardReads = 0;
  Texts events;
  OutputCommands commands{poller,
                          [this](const RequestPreset& preset) {
                            ++cardReads;
                            events.push_back("card read");
                            form.loadPreset(preset);
                          },
                          form.workerField};
  ResponseRecognizer recognizer{
      {form.receiveLog, form.cardLatch, form.byteDigit, form.registerDigit, form.cardNumber},
      {.pausePoller = [this] { poller.pause(); }, .loadCardRead = [this] { commands.loadCardRead(); }}};
  // Written into the latch before every run, so that each run shows whether it released it.
  std::optional<std::string> latchBeforeEachRun;
  std::vector<RecognizerRun> runs;

 private:
  void recognize() {
    if (latchBeforeEachRun) form.cardLatch.setText(*latchBeforeEachRun);
    const int pausesBefore = pauses;
    const int cardReadsBefore = cardReads;
    const std::size_t eventsBefore = events.size();
    recognizer.logChanged();
    runs.push_back({form.receiveLog.Text(), form.cardLatch.Text(), pauses - pausesBefore, cardReads - cardReadsBefore,
                    Texts(events.begin() + static_cast<std::ptrdiff_t>(eventsBefore), events.end())});
  }
};

TEST_F(ResponseRecognizerTest, PollReplyWithRegisterOneReleasesTheLatchOnEveryRunFromPosition14) {
  latchBeforeEachRun = "1";
  receive(kPollReplyOne);

  EXPECT_EQ(logsOfRunsThat([](const RecognizerRun& run) { return run.latchAfter == "0"; }),
            (Texts{"01 03 02 00 01", "01 03 02 00 01 ", "01 03 02 00 01 121", "01 03 02 00 01 121 ",
                   "01 03 02 00 01 121 132", "01 03 02 00 01 121 132 "}));
  // The releasing runs began with the latch at "1": neither the trigger nor the capture acted.
  EXPECT_EQ(pauses, 0);
  EXPECT_EQ(cardReads, 0);
  EXPECT_EQ(form.byteDigit.Text(), "2");
  EXPECT_EQ(form.registerDigit.Text(), "1");
}

TEST_F(ResponseRecognizerTest, PollReplyWithRegisterZeroPausesAndLoadsTheCardReadOnEveryRunFromPosition14) {
  receive(kPollReplyZero);

  const Texts expected = {"01 03 02 00 00",      "01 03 02 00 00 ",       "01 03 02 00 00 184",
                          "01 03 02 00 00 184 ", "01 03 02 00 00 184 68", "01 03 02 00 00 184 68 "};
  EXPECT_EQ(logsOfRunsThat([](const RecognizerRun& run) { return run.pauses == 1 && run.cardReads == 1; }), expected);
  EXPECT_EQ(pauses, 6);
  EXPECT_EQ(cardReads, 6);
  EXPECT_EQ(decimalTexts(form), (Texts{"1", "3", "2", "2", "0", "0", "0"}));
  EXPECT_EQ(form.cardLatch.Text(), "0");
}

TEST_F(ResponseRecognizerTest, WithTheLatchSetAPollReplyChangesOnlyTheDigits) {
  form.cardLatch.setText("1");
  const auto before = textsOf(form);
  receive(kPollReplyZero);

  EXPECT_EQ(changedBetween(before, textsOf(form)), (Texts{"Edit17", "Edit18", "Memo1"}));
  EXPECT_EQ(pauses, 0);
  EXPECT_EQ(cardReads, 0);
}

TEST_F(ResponseRecognizerTest, CoilReplyTriggersTheCardReadFromPosition14) {
  receive(kCoilReply);

  EXPECT_EQ(logsOfRunsThat([](const RecognizerRun& run) { return run.pauses == 1 && run.cardReads == 1; }),
            (Texts{"01 15 00 01 00", "01 15 00 01 00 ", "01 15 00 01 00 0", "01 15 00 01 00 01", "01 15 00 01 00 01 ",
                   "01 15 00 01 00 01 197", "01 15 00 01 00 01 197 ", "01 15 00 01 00 01 197 203",
                   "01 15 00 01 00 01 197 203 "}));
  EXPECT_EQ(form.byteDigit.Text(), "0");
  EXPECT_EQ(form.registerDigit.Text(), "0");
  EXPECT_TRUE(cardNumberTexts().empty());
}

TEST_F(ResponseRecognizerTest, EmptyingTheLogIsOneRunThatEmptiesTheDigits) {
  receive(kPollReplyOne);
  runs.clear();
  const auto before = textsOf(form);

  form.logResetButton.Click();

  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].log, "");
  EXPECT_EQ(changedBetween(before, textsOf(form)), (Texts{"Edit17", "Edit18", "Memo1"}));
  EXPECT_EQ(form.byteDigit.Text(), "");
  EXPECT_EQ(form.registerDigit.Text(), "");

  form.logResetButton.Click();
  EXPECT_EQ(runs.size(), 1u) << "emptying an empty log changes nothing";
}

TEST_F(ResponseRecognizerTest, LatchIsReadOnceBeforeTheRunWritesAnyField) {
  form.cardLatch.setText("1");
  // Something that opens the latch while the run writes the register digit.
  form.registerDigit.OnChange = [this](TObject*) {
    if (form.registerDigit.Text() == "0") form.cardLatch.setText("0");
  };
  receive(kPollReplyZero);

  const Texts pausing = logsOfRunsThat([](const RecognizerRun& run) { return run.pauses > 0; });
  ASSERT_FALSE(pausing.empty());
  EXPECT_EQ(pausing.front(), "01 03 02 00 00 ") << "the run that opened the latch still saw it set";
  EXPECT_EQ(pauses, 5);
}

TEST_F(ResponseRecognizerTest, TerminalLineLeavesOnlyTheTriggerToPosition14) {
  struct Case {
    const char* text;
    const char* latch;
    int cardReads;
  };
  // "Posláno:" fills positions 1 to 8, so the sixth character sent stands at position 14.
  const Case cases[] = {
      {"444440", "0", 2},  // the sent text and its CR LF
      {"222221", "1", 0},  // ':' at position 8: no release
      {"444444", "0", 0},  // ':' at position 8: no capture
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    form.receiveLog.setText("");
    form.cardLatch.setText(c.latch);
    pauses = 0;
    cardReads = 0;
    form.terminalLine.setText(c.text);

    form.terminalSendButton.Click();

    EXPECT_EQ(form.byteDigit.Text(), ":");
    EXPECT_EQ(cardReads, c.cardReads);
    EXPECT_EQ(pauses, c.cardReads);
    EXPECT_EQ(form.cardLatch.Text(), c.latch);
  }
  EXPECT_TRUE(cardNumberTexts().empty());
}

struct CardCase {
  const char* name;
  Bytes reply;  // slave, function, byte count, four data bytes; CRC
  Texts cardNumberTexts;
  std::string captureLog;
  int cardReads;  // byte 5's middle digit at position 14 is the register digit
};

void PrintTo(const CardCase& c, std::ostream* out) { *out << c.name; }

class CardCapture : public ResponseRecognizerTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CardCapture, GrowsUntilEightCharactersThenLatches) {
  const CardCase& c = GetParam();
  const Bytes throughByteSeven(c.reply.begin(), c.reply.begin() + 7);
  const Bytes crc(c.reply.begin() + 7, c.reply.end());

  receive(throughByteSeven);

  EXPECT_EQ(cardNumberTexts(), c.cardNumberTexts);
  const auto latching =
      std::find_if(runs.begin(), runs.end(), [](const RecognizerRun& run) { return run.latchAfter == "1"; });
  ASSERT_NE(latching, runs.end());
  EXPECT_EQ(latching->log, c.captureLog);
  EXPECT_EQ(pauses, c.cardReads + 1);
  EXPECT_EQ(cardReads, c.cardReads);
  // Edit15's handler, and whatever it sets off, runs before the capture pauses and latches.
  Texts captureRun = c.cardReads > 0 ? Texts{"pause", "card read"} : Texts{};
  captureRun.insert(captureRun.end(), {"Edit15 " + c.cardNumberTexts.back(), "pause", "Edit16 1"});
  EXPECT_EQ(latching->events, captureRun);

  const auto before = textsOf(form);
  const int pausesBefore = pauses;
  receive(crc);
  EXPECT_EQ(changedBetween(before, textsOf(form)), (Texts{"Memo1"}));
  EXPECT_EQ(pauses, pausesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, CardCapture,
    ::testing::Values(
        CardCase{"TwoDigitByteSeven", kCardReply, {"", "163", "163247", "16324739"}, "01 03 04 00 163 247 39", 0},
        CardCase{"ByteSevenBelowTen",
                 {1, 3, 4, 5, 163, 247, 7, 13, 47},
                 {"", "163", "163247", "1632470", "16324707"},
                 "01 03 04 05 163 247 07",
                 0},
        CardCase{"ByteFourOfHundredOrMoreGivesBlanks",
                 {1, 3, 4, 100, 163, 247, 39, 19, 11},
                 {"", " ", " 16", " 16 ", " 16 24", " 16 24 ", " 16 24 3"},
                 "01 03 04 100 163 247 39",
                 0},
        CardCase{"ZeroAtPosition14AlsoTriggersUpToTheCapture",
                 {1, 3, 4, 0, 203, 247, 39, 141, 231},
                 {"", "203", "203247", "20324739"},
                 "01 03 04 00 203 247 39",
                 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The window's own Memo1Change, through one card from poll to release.
TEST(Memo1Change, RunsTheWindowsRecognizer) {
  ManualForm window;
  TForm1& form = window.form;
  form.receiveLog.setText("");
  form.cardLatch.setText("0");

  receive(form.receiveLog, kPollReplyZero);
  EXPECT_EQ(decimalTexts(form), (Texts{"1", "3", "2", "2", "0", "0", "0"}));

  form.receiveLog.setText("");
  receive(form.receiveLog, kCardReply);
  EXPECT_EQ(form.cardNumber.Text(), "16324739");
  EXPECT_EQ(form.cardLatch.Text(), "1");

  form.receiveLog.setText("");
  receive(form.receiveLog, kPollReplyOne);
  EXPECT_EQ(form.cardLatch.Text(), "0");
}

}  // namespace
}  // namespace quellarn
