// The road of one card read end to end: the timers on the manual clock, the request frames on a pseudo-terminal line,
// the reader's replies through the real receiver thread, and the web application's files, up to the coil switched
// on and off again.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "serial/line_window.h"
#include "serial/pty_ports.h"

namespace quellarn {
namespace {

using namespace quellarn::testing;
using namespace std::chrono_literals;

constexpr std::size_t kFrameLength = 11;

// The requests on the line, in hex.
const std::string kZeroFrame = hex(withCrc(Bytes(9, 0x00)));
const std::string kPollRequest = "01 03 00 04 00 01 00 00 00 47 0D ";
const std::string kCardRead = "01 03 00 02 00 02 00 00 00 47 2F ";
const std::string kCoil1On = "01 0F 00 01 00 01 02 FF 00 A7 3D ";

// The replies of slave 1, the card reader with the coils.
const Bytes kReaderState0 = withCrc({0x01, 0x03, 0x02, 0x00, 0x00});  // register 4: a card waits to be read
const Bytes kReaderState1 = withCrc({0x01, 0x03, 0x02, 0x00, 0x01});  // register 4: the card has gone
const Bytes kCard16324739 = withCrc({0x01, 0x03, 0x04, 0x00, 0xA3, 0xF7, 0x27});
const Bytes kCoil1Written = withCrc({0x01, 0x0F, 0x00, 0x01, 0x00, 0x01});

// The site playing the web application in the exchange directory and slave 1 at the other end of COM1. The test's
// thread is the window thread.
class CardReadOnTheLine : public ::testing::Test {
 protected:
  CardReadOnTheLine() {
    site.quietSite();
    site.put("rozSQLpracovnik.txt", "100");
    site.put("rozSQLkobka.txt", "1");
    site.put("rozSQLlinka.txt", "1");
    form().dispatch().run([this] { form().FormCreate(&form()); });
    site.connect("COM1");
  }

  TForm1& form() { return site.form(); }

  // Up to the next tick of the send timer: the one frame it put on the line, in hex.
  std::string nextTick() {
    site.platform.advance(5000ms);
    const std::string frame = hex(reader().receive(kFrameLength));
    EXPECT_TRUE(reader().receive(1, 0ms).empty()) << "more than one frame at " << site.platform.now().count();
    return frame;
  }
  // The reader answers; every byte of the answer reaches the receive log, which the send emptied.
  void answer(const Bytes& reply) {
    reader().send(reply);
    ASSERT_TRUE(site.logReaches(logTextOf(reply))) << "log: " << form().receiveLog.Text();
  }
  PseudoTerminal& reader() { return ports.com(1); }

  // Up to the card-number read on the line: the ticks of the first 20 s, the reader saying at 15 s that a card waits.
  void untilTheCardRead() {
    // 5 s: the start-up request, to slave 0, which nobody answers; it frees the poller. The file poll timer has
    // taken over the assignment 100/1/1 just before.
    EXPECT_EQ(nextTick(), kZeroFrame);
    ASSERT_NE(form().assignments().findAssignment("100"), nullptr);
    // The first poll of the same worker moved the end-of-work field off its design text and so ended the work of
    // "0": its access code 0 + 1 + 1 has no coil, but it paused the poller, and this send only frees it again.
    EXPECT_EQ(nextTick(), kZeroFrame);

    // 15 s: the poll request; the card waiting at the reader asks for its number.
    EXPECT_EQ(nextTick(), kPollRequest);
    answer(kReaderState0);
    EXPECT_EQ(form().cardLatch.Text(), "0");
    EXPECT_EQ(form().pollPauseCount(), 6);

    // 20 s: the card-number read.
    EXPECT_EQ(nextTick(), kCardRead);
  }

  PtyPorts ports;
  LineWindow site{ports.ports()};
};

TEST_F(CardReadOnTheLine, AKnownCardSwitchesItsCoilOnAndTheEndOfWorkSwitchesItOff) {
  ASSERT_EQ(site.status(), "COM1 je otevřen....");
  ASSERT_NO_FATAL_FAILURE(untilTheCardRead());

  // The card's owner 100 is assigned to cubicle 1 and line 1: coil 1.
  answer(kCard16324739);
  EXPECT_EQ(form().cardNumber.Text(), "16324739");
  EXPECT_EQ(form().workerField.Text(), "100");
  EXPECT_EQ(form().cardLatch.Text(), "1");

  // 25 s and 30 s: the coil command goes out until the sends have freed the poller; the latch keeps the coil's
  // acknowledgement from starting another card read.
  for (int send = 0; send < 2; ++send) {
    EXPECT_EQ(nextTick(), kCoil1On) << "send " << send;
    answer(kCoil1Written);
    EXPECT_EQ(form().cardLatch.Text(), "1");
  }
  EXPECT_EQ(form().pollPauseCount(), 0);

  // 35 s: the poll request is back at once; the card has gone, which opens the latch for the next card.
  EXPECT_EQ(nextTick(), kPollRequest);
  answer(kReaderState1);
  EXPECT_EQ(form().cardLatch.Text(), "0");

  // 40 s: the web application ends the work of 100; the file poll timer finds it just before the send timer's tick sends.
  site.put("ukonceni.txt", "100");
  EXPECT_EQ(nextTick(), hex(withCrc({0x01, 0x0F, 0x00, 0x01, 0x00, 0x01, 0x02, 0x00, 0x00})));
  EXPECT_EQ(form().assignments().findAssignment("100"), nullptr);
  EXPECT_EQ(form().workerField.Text(), "");
  answer(kCoil1Written);
}

// Someone else on the line answers the card-number read first: slave 9, no CRC, the number of a known card. The
// window believes none of it, reads the card again and polls on; the coil stays off.
TEST_F(CardReadOnTheLine, AForgedCardReplySwitchesNothing) {
  ASSERT_NO_FATAL_FAILURE(untilTheCardRead());
  answer({0x09, 0x03, 0x04, 0x00, 0xA3, 0xF7, 0x27, 0x00, 0x00});
  EXPECT_EQ(form().cardNumber.Text(), "");
  EXPECT_EQ(form().workerField.Text(), "");
  EXPECT_EQ(form().cardLatch.Text(), "0");

  // 25 s: the pauses of the poll reply are not used up yet; 30 s: the poll request again.
  EXPECT_EQ(nextTick(), kCardRead);
  EXPECT_EQ(nextTick(), kPollRequest);
}

// At start-up poplach.txt holds the web application's alarm-off request; the acknowledgement of the coil command reads
// "0" where a poll reply shows a card waiting, but it answers no read of the reader, and no card read follows.
TEST_F(CardReadOnTheLine, TheAlarmOffAcknowledgementAtStartUpReadsNoCard) {
  const std::string alarmOff = hex(withCrc({0x01, 0x0F, 0x00, 0x0D, 0x00, 0x01, 0x02, 0x00, 0x00}));
  const Bytes coil13Written = withCrc({0x01, 0x0F, 0x00, 0x0D, 0x00, 0x01});
  site.put("poplach.txt", "0");

  // 5 s and 10 s: the command goes out until the sends have freed the poller.
  for (int send = 0; send < 2; ++send) {
    EXPECT_EQ(nextTick(), alarmOff) << "send " << send;
    answer(coil13Written);
  }
  EXPECT_EQ(form().pollPauseCount(), 0);
  EXPECT_EQ(nextTick(), kPollRequest);
}

}  // namespace
}  // namespace quellarn
