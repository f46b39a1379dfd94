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
#include "support/receive_log_text.h"
#include "support/slave_frame.h"

namespace quellarn {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::withCrc;
using Texts = std::vector<std::string>;

// The requests the card road sends, and the replies of slave 1 to them with their CRC.
constexpr RequestBytes kPollRequest = {1, 3, 0, 4, 0, 1, 0, 0, 0};
constexpr RequestBytes kCardRead = {1, 3, 0, 2, 0, 2, 0, 0, 0};
constexpr RequestBytes kCoil1On = {1, 15, 0, 1, 0, 1, 2, 255, 0};
const Bytes kPollReplyOne = {1, 3, 2, 0, 1, 121, 132};
const Bytes kPollReplyZero = {1, 3, 2, 0, 0, 184, 68};
const Bytes kCardReply = {1, 3, 4, 0, 163, 247, 39, 12, 59};
const Bytes kCoilReply = {1, 15, 0, 1, 0, 1, 197, 203};

Bytes joined(Bytes first, const Bytes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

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
  // As a send does: the log emptied, then the request on the line.
  void ask(const RequestBytes& request) {
    form.receiveLog.setText("");
    recognizer.requestSent(request);
  }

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
  std::vector<RecognizerRun> runs;

 private:
  void recognize() {
    const int pausesBefore = pauses;
    const int cardReadsBefore = cardReads;
    const std::size_t eventsBefore = events.size();
    recognizer.logChanged();
    runs.push_back({form.receiveLog.Text(), form.cardLatch.Text(), pauses - pausesBefore, cardReads - cardReadsBefore,
                    Texts(events.begin() + static_cast<std::ptrdiff_t>(eventsBefore), events.end())});
  }
};

// Nothing acts before the blank after the reply's last byte: the reply is whole and checked only then.
TEST_F(ResponseRecognizerTest, PollReplyWithRegisterOneReleasesTheLatchOnceItIsWhole) {
  form.cardLatch.setText("1");
  ask(kPollRequest);
  receive(kPollReplyOne);

  EXPECT_EQ(logsOfRunsThat([](const RecognizerRun& run) { return run.latchAfter == "0"; }),
            Texts{"01 03 02 00 01 121 132 "});
  EXPECT_EQ(runs.back().events, Texts{"Edit16 0"});
  // The releasing runs began with the latch at "1": neither the trigger nor the capture acted.
  EXPECT_EQ(pauses, 0);
  EXPECT_EQ(cardReads, 0);
  EXPECT_EQ(form.byteDigit.Text(), "2");
  EXPECT_EQ(form.registerDigit.Text(), "1");
}

// The trigger acts once for every run from the one that fills position 14 to the end of the reply, as the reply
// comes in; all six are carried out together once it is whole, so the poller is paused as often as ever.
TEST_F(ResponseRecognizerTest, PollReplyWithRegisterZeroPausesAndLoadsTheCardReadOncePerRunFromPosition14) {
  ask(kPollRequest);
  receive(kPollReplyZero);

  EXPECT_EQ(logsOfRunsThat([](const RecognizerRun& run) { return run.pauses > 0; }),
            Texts{"01 03 02 00 00 184 68 "});
  Texts sixReads;
  for (int read = 0; read < 6; ++read) sixReads.insert(sixReads.end(), {"pause", "card read"});
  EXPECT_EQ(runs.back().events, sixReads);
  EXPECT_EQ(pauses, 6);
  EXPECT_EQ(cardReads, 6);
  EXPECT_EQ(decimalTexts(form), (Texts{"1", "3", "2", "2", "0", "0", "0"}));
  EXPECT_EQ(form.cardLatch.Text(), "0");
}

TEST_F(ResponseRecognizerTest, WithTheLatchSetAPollReplyChangesOnlyTheDigits) {
  form.cardLatch.setText("1");
  ask(kPollRequest);
  const auto before = textsOf(form);
  receive(kPollReplyZero);

  EXPECT_EQ(changedBetween(before, textsOf(form)), (Texts{"Edit17", "Edit18", "Memo1"}));
  EXPECT_EQ(pauses, 0);
  EXPECT_EQ(cardReads, 0);
}

// Its digits read "0" at positions 8 and 14 like a poll reply's with the register at 0, but it answers no read: the
// alarm command's acknowledgement, for one, must not set off a read of the empty reader.
TEST_F(ResponseRecognizerTest, CoilReplyChangesOnlyTheDigits) {
  ask(kCoil1On);
  const auto before = textsOf(form);
  receive(kCoilReply);

  EXPECT_EQ(changedBetween(before, textsOf(form)), (Texts{"Edit17", "Edit18", "Memo1"}));
  EXPECT_EQ(form.byteDigit.Text(), "0");
  EXPECT_EQ(form.registerDigit.Text(), "0");
  EXPECT_EQ(pauses, 0);
  EXPECT_EQ(cardReads, 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(ResponseRecognizerTest, EmptyingTheLogIsOneRunThatEmptiesTheDigits) {
  ask(kPollRequest);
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
  ask(kPollRequest);
  // Something that opens the latch while the run writes the register digit.
  form.registerDigit.OnChange = [this](TObject*) {
    if (form.registerDigit.Text() == "0") form.cardLatch.setText("0");
  };
  receive(kPollReplyZero);

  // The run that opened the latch still saw it set; the five after it saw it open.
  EXPECT_EQ(pauses, 5);
  EXPECT_EQ(runs.back().pauses, 5);
}

// "Posláno:" fills positions 1 to 8, so the sixth character sent would stand at position 14; a line of the terminal
// is no reply, whatever its digits.
TEST_F(ResponseRecognizerTest, TerminalLineChangesOnlyTheDigits) {
  struct Case {
    const char* text;
    const char* latch;
  };
  const Case cases[] = {
      {"444440", "0"},  // a 0 where the trigger looks
      {"222221", "1"},  // a 1 where the release looks
      {"444444", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ask(kPollRequest);
    form.cardLatch.setText(c.latch);
    form.terminalLine.setText(c.text);

    form.terminalSendButton.Click();

    EXPECT_EQ(form.byteDigit.Text(), ":");
    EXPECT_EQ(form.registerDigit.Text(), std::string(1, c.text[5]));
    EXPECT_EQ(form.cardLatch.Text(), c.latch);
  }
  EXPECT_EQ(cardReads, 0);
  EXPECT_EQ(pauses, 0);
  EXPECT_TRUE(cardNumberTexts().empty());
}

// Who sent a reply decides whether it may act: the card road believes only a whole reply of slave 1 to the register
// read that was asked, with its CRC right.
struct ReplyCase {
  const char* name;
  std::optional<RequestBytes> asked;
  Bytes reply;
  const char* latchBefore;
  int pauses;
  int cardReads;
  const char* latchAfter;
  const char* cardNumber;  // Edit15 afterwards
};

void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.name; }

class Replies : public ResponseRecognizerTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(Replies, ActOnlyWhenWholeFromSlaveOneToTheReadAskedWithTheirCrcRight) {
  const ReplyCase& c = GetParam();
  form.cardNumber.setText("");
  form.cardLatch.setText(c.latchBefore);
  form.receiveLog.setText("");
  if (c.asked) recognizer.requestSent(*c.asked);

  receive(c.reply);

  EXPECT_EQ(pauses, c.pauses);
  EXPECT_EQ(cardReads, c.cardReads);
  EXPECT_EQ(form.cardLatch.Text(), c.latchAfter);
  EXPECT_EQ(form.cardNumber.Text(), c.cardNumber);
  EXPECT_EQ(form.receiveLog.Text(), testing::logTextOf(c.reply)) << "every byte still stands in the log";
}

INSTANTIATE_TEST_SUITE_P(
    FromTheLine, Replies,
    ::testing::Values(
        // Well-formed: as the card road has always taken them.
        ReplyCase{"PollReplyWithRegisterZero", kPollRequest, kPollReplyZero, "0", 6, 6, "0", ""},
        ReplyCase{"PollReplyWithRegisterOne", kPollRequest, kPollReplyOne, "1", 0, 0, "0", ""},
        ReplyCase{"CardReply", kCardRead, kCardReply, "0", 1, 0, "1", "16324739"},
        // A second reply in the same log answers nothing: only the first acts.
        ReplyCase{"TwoPollRepliesInOneLog", kPollRequest, joined(kPollReplyZero, kPollReplyZero), "0", 6, 6, "0",
                  ""},
        // Not from slave 1: the card number of a known card from slave 9, with no CRC at all.
        ReplyCase{"CardReplyFromSlave9WithCrc0000", kCardRead, {9, 3, 4, 0, 163, 247, 39, 0, 0}, "0", 0, 0, "0", ""},
        ReplyCase{"PollReplyFromSlave9", kPollRequest, withCrc({9, 3, 2, 0, 0}), "0", 0, 0, "0", ""},
        ReplyCase{"CardReplyWithItsCrcWrong", kCardRead, {1, 3, 4, 0, 163, 247, 39, 12, 58}, "0", 0, 0, "0", ""},
        ReplyCase{"PollReplyWithItsCrcWrong", kPollRequest, {1, 3, 2, 0, 0, 184, 69}, "0", 0, 0, "0", ""},
        ReplyCase{"PollReplyOfAnotherFunction", kPollRequest, withCrc({1, 4, 2, 0, 0}), "0", 0, 0, "0", ""},
        ReplyCase{"CardReplyToACoilCommand", kCoil1On, kCardReply, "0", 0, 0, "0", ""},
        ReplyCase{"CardReplyToThePoll", kPollRequest, kCardReply, "0", 0, 0, "0", ""},
        ReplyCase{"PollReplyToTheCardRead", kCardRead, kPollReplyZero, "0", 0, 0, "0", ""},
        ReplyCase{"ExceptionReply", kPollRequest, withCrc({1, 0x83, 2}), "0", 0, 0, "0", ""},
        ReplyCase{"ShortFrame", kPollRequest, {1, 3, 2, 0, 0, 184}, "0", 0, 0, "0", ""},
        ReplyCase{"ShortCardReply", kCardRead, {1, 3, 4, 0, 163, 247, 39}, "0", 0, 0, "0", ""},
        ReplyCase{"NothingAsked", std::nullopt, kCardReply, "0", 0, 0, "0", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct CardCase {
  const char* name;
  Bytes reply;  // slave, function, byte count, four data bytes; CRC
  Texts cardNumberTexts;
  int cardReads;  // byte 5's middle digit at position 14 is the register digit
};

void PrintTo(const CardCase& c, std::ostream* out) { *out << c.name; }

class CardCapture : public ResponseRecognizerTest, public ::testing::WithParamInterface<CardCase> {};

// The capture writes Edit15 on every run from position 8 on, the text growing until it has eight characters, and
// latches; held back until the reply is whole, the writes come in the same order, so a card read again with the same
// number still passes through the empty text and is looked up again.
TEST_P(CardCapture, GrowsUntilEightCharactersThenLatchesOnceTheReplyIsWhole) {
  const CardCase& c = GetParam();
  const Bytes throughByteSeven(c.reply.begin(), c.reply.begin() + 7);
  const Bytes crc(c.reply.begin() + 7, c.reply.end());
  ask(kCardRead);

  const auto before = textsOf(form);
  receive(throughByteSeven);
  EXPECT_EQ(changedBetween(before, textsOf(form)), (Texts{"Edit17", "Edit18", "Memo1"}));
  EXPECT_TRUE(events.empty());

  receive(crc);
  EXPECT_EQ(cardNumberTexts(), c.cardNumberTexts);
  EXPECT_EQ(logsOfRunsThat([](const RecognizerRun& run) { return !run.events.empty(); }),
            Texts{testing::logTextOf(c.reply)});
  EXPECT_EQ(pauses, c.cardReads + 1);
  EXPECT_EQ(cardReads, c.cardReads);
  EXPECT_EQ(form.cardLatch.Text(), "1");
  // Edit15's handler, and whatever it sets off, runs before the capture pauses and latches.
  const Texts& carriedOut = runs.back().events;
  ASSERT_GE(carriedOut.size(), 3u);
  EXPECT_EQ(Texts(carriedOut.end() - 3, carriedOut.end()),
            (Texts{"Edit15 " + c.cardNumberTexts.back(), "pause", "Edit16 1"}));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, CardCapture,
    ::testing::Values(CardCase{"TwoDigitByteSeven", kCardReply, {"", "163", "163247", "16324739"}, 0},
                      CardCase{"ByteSevenBelowTen",
                               {1, 3, 4, 5, 163, 247, 7, 13, 47},
                               {"", "163", "163247", "1632470", "16324707"},
                               0},
                      CardCase{"ByteFourOfHundredOrMoreGivesBlanks",
                               {1, 3, 4, 100, 163, 247, 39, 19, 11},
                               {"", " ", " 16", " 16 ", " 16 24", " 16 24 ", " 16 24 3"},
                               0},
                      CardCase{"ZeroAtPosition14AlsoTriggersUpToTheCapture",
                               {1, 3, 4, 0, 203, 247, 39, 141, 231},
                               {"", "203", "203247", "20324739"},
                               5}),
    [](const auto& info) { return std::string(info.param.name); });

// The window's own Memo1Change, through one card from poll to release, each reply to the request the window's send
// put on the line.
TEST(Memo1Change, RunsTheWindowsRecognizerOnRepliesToItsOwnSends) {
  ManualForm window;
  TForm1& form = window.form;
  form.cardLatch.setText("0");
  const auto send = [&form](const RequestPreset& preset) {
    form.loadPreset(preset);
    form.sendButton.Click();
  };

  send({"1", "3", "4", "1", "00", "00", "00"});
  receive(form.receiveLog, kPollReplyZero);
  EXPECT_EQ(decimalTexts(form), (Texts{"1", "3", "2", "2", "0", "0", "0"}));

  send({"1", "3", "2", "2", "0", "0", "0"});
  receive(form.receiveLog, kCardReply);
  EXPECT_EQ(form.cardNumber.Text(), "16324739");
  EXPECT_EQ(form.cardLatch.Text(), "1");

  send({"1", "3", "4", "1", "00", "00", "00"});
  receive(form.receiveLog, kPollReplyOne);
  EXPECT_EQ(form.cardLatch.Text(), "0");

  // The card number of a known card, sent by slave 9 with no CRC, after the window asked for the card number.
  form.cardNumber.setText("");
  send({"1", "3", "2", "2", "0", "0", "0"});
  receive(form.receiveLog, {9, 3, 4, 0, 163, 247, 39, 0, 0});
  EXPECT_EQ(form.cardNumber.Text(), "");
  EXPECT_EQ(form.cardLatch.Text(), "0");
}

}  // namespace
}  // namespace quellarn
