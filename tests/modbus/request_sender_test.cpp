/*
 * Presses the send button with chosen hexadecimal texts and checks the frame on the port, the
 * displays and the messages. The seven texts are joined into one string and cut into nine
 * two-character pieces, which become the request bytes; the CRC follows. A bad piece stops the
 * send with a message before anything reaches the port, but after some displays have changed. The
 * change events of a send are checked as well, since they depend on what the displays held before.
 */
#include "modbus/request_sender.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "support/event_recorder.h"
#include "support/form_fixture.h"

namespace quellarn {
namespace {

using Texts = std::vector<std::string>;
// The hexadecimal twins' texts, in the order of the request's bytes.
using HexFields = std::array<std::string_view, kRequestFieldCount>;

constexpr HexFields kPollRequest = {"01", "03", "0004", "0001", "00", "00", "00"};
constexpr HexFields kAllZero = {"00", "00", "0000", "0000", "00", "00", "00"};

class SendTest : public ::testing::Test, protected FormFixture {
 protected:
  // The twins have no change handlers: writing them is what the operator's typing into them does.
  void setHexFields(const HexFields& texts) {
    // Goes straight to the twins, past the decimal fields, so texts that no conversion would
    // produce can be sent too.
    for (std::size_t i = 0; i < texts.size(); ++i) form.requestPairs[i].hex.setText(std::string(texts[i]));
  }
  void press() { form.dispatch().run([this] { form.sendButton.Click(); }); }
};

// The displays join decimal bytes without separators. For the poll request memo3 is the nine
// bytes, 130401000. The CRC bytes 47 0D are 71 and 13, so memo4 is 7113. Then edit1 has the first
// six bytes and the CRC high byte first: 130401, 13, 71.
struct Completed {
  const char* name;
  HexFields fields;
  std::string_view frame;
  std::string_view memo3;
  std::string_view memo4;
  std::string_view edit1;
};

TEST_F(SendTest, CompletedSendsWriteOneFrameAndShowItInDecimal) {
  // In the 17-character row the missing digit shifts every later piece: 1, 03, 0004 is cut as 10,
  // 30, 00, and the ninth piece is a lone 7.
  static constexpr Completed kRows[] = {
      {"poll request", kPollRequest, "01 03 00 04 00 01 00 00 00 47 0D", "130401000", "7113", "1304011371"},
      {"card-number read", {"01", "03", "0002", "0002", "00", "00", "00"}, "01 03 00 02 00 02 00 00 00 47 2F",
       "130202000", "7147", "1302024771"},
      {"coil 1 on", {"01", "0F", "0001", "0001", "02", "FF", "00"}, "01 0F 00 01 00 01 02 FF 00 A7 3D",
       "115010122550", "16761", "115010161167"},
      {"all zero", kAllZero, "00 00 00 00 00 00 00 00 00 0A F0", "000000000", "10240", "00000024010"},
      {"lower case", {"01", "0f", "0001", "0001", "02", "ff", "00"}, "01 0F 00 01 00 01 02 FF 00 A7 3D",
       "115010122550", "16761", "115010161167"},
      {"17 characters: bytes taken across the field borders", {"1", "03", "0004", "0001", "00", "00", "07"},
       "10 30 00 40 00 10 00 00 07 8F E6", "1648064016007", "143230", "1648064016230143"},
      {"a piece with its own mark", {"$1", "03", "0004", "0001", "00", "00", "00"},
       "01 03 00 04 00 01 00 00 00 47 0D", "130401000", "7113", "1304011371"},
      {"past the 18th character ignored", {"01", "03", "0004", "0001", "00", "00", "00FF"},
       "01 03 00 04 00 01 00 00 00 47 0D", "130401000", "7113", "1304011371"},
  };
  openPort();
  for (const Completed& row : kRows) {
    SCOPED_TRACE(row.name);
    // Keeps only this row's frame in the port's record.
    port.clear();
    // Old log text, to show that a send empties the log before a reply can come in.
    form.receiveLog.setText("12 34 ");
    setHexFields(row.fields);
    press();
    EXPECT_EQ(port.hexBlocks(), Texts{std::string(row.frame)});
    EXPECT_EQ(form.receiveLog.Text(), "");
    EXPECT_EQ(form.requestBytesShown.Text(), row.memo3);
    EXPECT_EQ(form.requestCrcShown.Text(), row.memo4);
    EXPECT_EQ(form.terminalLine.Text(), row.edit1);
  }
  EXPECT_EQ(messages(), Texts{});
}

struct Failed {
  const char* name;
  HexFields fields;
  std::string_view message;
  // The bytes are shown as they are converted: in 01 03 00 G4 the fourth piece fails, which leaves
  // 130.
  std::string_view memo3;  // the bytes before the failing piece
};

TEST_F(SendTest, APieceThatIsNoNumberEndsTheSendBeforeAnythingIsWritten) {
  static constexpr Failed kRows[] = {
      {"no hexadecimal digit", {"01", "03", "00G4", "0001", "00", "00", "00"}, "'$G4' is not a valid integer value",
       "130"},
      {"a sign", {"-1", "03", "0004", "0001", "00", "00", "00"}, "'$-1' is not a valid integer value", ""},
      {"a blank", {"01", "03", "0004", "0001", " 0", "00", "00"}, "'$ 0' is not a valid integer value", "130401"},
      {"empty request text", {"", "", "", "", "", "", ""}, "'$' is not a valid integer value", ""},
      {"16 characters: the ninth piece is empty", {"01", "03", "0004", "0001", "00", "00", ""},
       "'$' is not a valid integer value", "13040100"},
  };
  openPort();
  for (const Failed& row : kRows) {
    SCOPED_TRACE(row.name);
    platform.clearShownMessages();
    form.receiveLog.setText("12 34 ");
    // These two are filled to show the difference after a failure: the CRC display is emptied,
    // while the terminal line keeps its old text.
    form.requestCrcShown.setText("7113");
    form.terminalLine.setText("1304011371");
    setHexFields(row.fields);
    press();
    press();  // every later press fails the same way
    EXPECT_EQ(messages(), (Texts{std::string(row.message), std::string(row.message)}));
    // The port is not cleared between rows, so this covers every press so far.
    EXPECT_EQ(port.hexBlocks(), Texts{});
    EXPECT_EQ(form.receiveLog.Text(), "");
    EXPECT_EQ(form.requestBytesShown.Text(), row.memo3);
    EXPECT_EQ(form.requestCrcShown.Text(), "");
    EXPECT_EQ(form.terminalLine.Text(), "1304011371");
  }
}

TEST_F(SendTest, WithoutAPortTheDisplaysStillChangeAndNothingIsReported) {
  openPort();
  setHexFields(kPollRequest);
  press();
  // The port goes away after one good send; the single recorded block below is that first frame,
  // and the all-zero request appears only in the displays.
  form.port().detach();
  setHexFields(kAllZero);
  press();
  EXPECT_EQ(port.hexBlocks(), Texts{"01 03 00 04 00 01 00 00 00 47 0D"});
  EXPECT_EQ(form.requestBytesShown.Text(), "000000000");
  EXPECT_EQ(form.requestCrcShown.Text(), "10240");
  EXPECT_EQ(form.terminalLine.Text(), "00000024010");
  EXPECT_EQ(messages(), Texts{});
}

// Every change of Memo4 resumes the poller, so how often a send changes it is part of the behaviour.
TEST_F(SendTest, ChangeEventsOfASendDependOnWhatTheFieldsHeld) {
  EventRecorder events;
  events.watch(form.receiveLog);
  events.watch(form.requestCrcShown);
  openPort();

  setHexFields(kAllZero);
  press();  // from the design texts
  // Memo4 is emptied once and then grows by one CRC byte at a time, 10 and then 240, which makes
  // three changes.
  EXPECT_EQ(events.take(), (Texts{"Memo1=", "Memo4=", "Memo4=10", "Memo4=10240"}));

  // Gives the log something to lose, so that the next send's clearing counts as a change; the
  // event of this append itself is dropped.
  form.receiveLog.append("1 ");
  events.take();
  form.requestPairs[kCountField].hex.setText("00X0");
  press();  // fails: Memo4 held the last CRC
  EXPECT_EQ(events.take(), (Texts{"Memo1=", "Memo4="}));

  // Emptying an empty display fires nothing, so a repeated failure leaves no trace in the events.
  press();  // fails again: the log and Memo4 are empty already
  EXPECT_EQ(events.take(), Texts{});

  form.requestPairs[kCountField].hex.setText("0000");
  press();  // completes after a failure: only the two appends
  EXPECT_EQ(events.take(), (Texts{"Memo4=10", "Memo4=10240"}));
}

}  // namespace
}  // namespace quellarn
