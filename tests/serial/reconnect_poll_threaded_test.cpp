// A disconnect stops the poll-request thread; the connect after it must bring the polling back, or the reader would
// never be polled again for the rest of the run.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "serial/line_window.h"
#include "serial/pty_ports.h"

namespace quellarn {
namespace {

using namespace quellarn::testing;
using namespace std::chrono_literals;

constexpr RequestPreset kZeros = {"0", "0", "0", "0", "0", "0", "0"};
const std::string kPollRequest = "01 03 00 04 00 01 00 00 00 47 0D ";
const std::string kAlarmOn = hex(withCrc({0x01, 0x0F, 0x00, 0x0D, 0x00, 0x01, 0x02, 0xFF, 0x00}));

// Connected to COM1 at 0 ms with zeros in the request fields; a send by hand freed the poller, whose first load came
// at 2000 ms; the disconnect at 3000 ms caught it in the wait before its second load, due at 4200 ms.
class Reconnect : public ::testing::Test {
 public:
  Reconnect() {
    site.quietSite();
    form().loadPreset(kZeros);
    site.connect("COM1");
    EXPECT_EQ(send(), hex(withCrc(Bytes(9, 0x00))));
    advanceTo(2000);
    EXPECT_EQ(decimalFields(), pollTexts());
    advanceTo(3000);
    site.disconnect();
  }

  TForm1& form() { return site.form(); }
  ManualPlatform& platform() { return site.platform; }
  void advanceTo(std::int64_t ms) { platform().advance(milliseconds(ms) - platform().now()); }
  // Presses the send button and gives the frame that reached the slave's end of COM1.
  std::string send() {
    form().Button8Click(&form().sendButton);
    return hex(ports.com(1).receive(11));
  }
  std::string decimalFields() {
    std::string texts;
    for (const std::string& text : decimalTexts(form())) texts += text + " ";
    return texts;
  }
  static std::string pollTexts() { return "1 3 4 1 00 00 00 "; }
  static std::string alarmOnTexts() { return "1 15 13 1 2 255 0 "; }

  PtyPorts ports;
  LineWindow site{ports.ports()};
};

struct ReconnectCase {
  const char* name;
  // From the disconnect to just before the connect; loads the alarm command on the way, which pauses the poller.
  std::function<void(Reconnect&)> reach;
};

void PrintTo(const ReconnectCase& c, std::ostream* out) { *out << c.name; }

class ReconnectCases : public Reconnect, public ::testing::WithParamInterface<ReconnectCase> {};

TEST_P(ReconnectCases, PollingReturnsAndACommandLoadedBeforeStillWaitsForItsSend) {
  GetParam().reach(*this);
  ASSERT_EQ(decimalFields(), alarmOnTexts());

  site.connect("COM1");
  ASSERT_EQ(site.status(), "COM1 je otevřen....");
  EXPECT_FALSE(form().pollThreadEnded());
  EXPECT_EQ(form().pollPauseCount(), 1) << "the pause of the command is carried over";

  advanceTo(20000);
  EXPECT_EQ(decimalFields(), alarmOnTexts()) << "no poll request while the command waits";
  EXPECT_EQ(send(), kAlarmOn);
  EXPECT_EQ(form().pollPauseCount(), 0);

  advanceTo(21999);
  EXPECT_EQ(decimalFields(), alarmOnTexts());
  advanceTo(22000);
  EXPECT_EQ(decimalFields(), pollTexts()) << "2000 ms after the count came back to 0";
  EXPECT_EQ(send(), kPollRequest);

  // From here one load every 2200 ms, by one thread only.
  form().commands().loadCardRead();
  advanceTo(24199);
  EXPECT_EQ(decimalFields(), "1 3 2 2 0 0 0 ");
  advanceTo(24200);
  EXPECT_EQ(decimalFields(), pollTexts());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ReconnectCases,
    ::testing::Values(
        ReconnectCase{"AfterThePollerHasEnded",
                      [](Reconnect& test) {
                        // The cycle under way runs to its end: one more load at 4200 ms, then the short wait.
                        test.advanceTo(4399);
                        EXPECT_FALSE(test.form().pollThreadEnded());
                        test.advanceTo(4400);
                        EXPECT_TRUE(test.form().pollThreadEnded());
                        test.advanceTo(5000);
                        test.form().commands().loadAlarmOn();
                      }},
        ReconnectCase{"WhileItsLastCycleRuns",
                      [](Reconnect& test) {
                        test.advanceTo(3400);
                        test.form().commands().loadAlarmOn();
                        EXPECT_FALSE(test.form().pollThreadEnded());
                      }},
        ReconnectCase{"WhileItsLastLoadWaitsForTheWindowThread",
                      [](Reconnect& test) {
                        test.advanceTo(4199);
                        test.platform().jump(1ms);
                        ASSERT_TRUE(test.platform().waitForPosted(kLinePatience));
                        // The command comes first; the stopped thread's load, applied later, is dropped.
                        test.form().commands().loadAlarmOn();
                      }}),
    [](const ::testing::TestParamInfo<ReconnectCase>& info) { return info.param.name; });

// The stopped thread's last load waits for the window thread across the connect; the alarm command loaded after the
// connect must still be what the next send puts on the line.
TEST_F(Reconnect, ALoadOfTheStoppedThreadLeftOverTheConnectDoesNotReplaceALaterCommand) {
  advanceTo(4199);
  platform().jump(1ms);
  ASSERT_TRUE(platform().waitForPosted(kLinePatience));
  site.connect("COM1");
  ASSERT_EQ(site.status(), "COM1 je otevřen....");
  form().commands().loadAlarmOn();
  platform().settle();

  EXPECT_EQ(decimalFields(), alarmOnTexts());
  EXPECT_EQ(send(), kAlarmOn);
  EXPECT_EQ(form().pollPauseCount(), 0);
  advanceTo(6400);
  EXPECT_EQ(decimalFields(), pollTexts()) << "the successor polls 2000 ms after the connect";
}

}  // namespace
}  // namespace quellarn
