// A device that vanishes while connected (an adapter pulled) and comes back at the same name, with the window's own
// receiver thread reading it all the while.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/system_serial_ports.h"
#include "serial/line_window.h"
#include "serial/swappable_device.h"

namespace quellarn {
namespace {

using namespace quellarn::testing;
using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock;

const std::string kPollRequest = "01 03 00 04 00 01 00 00 00 47 0D ";

class VanishedDevice : public ::testing::Test {
 protected:
  VanishedDevice() {
    form().loadPreset({"1", "3", "4", "1", "00", "00", "00"});
    form().receiveLog.setText("");
    site.connect("COM1");
  }

  TForm1& form() { return site.form(); }
  // Presses the send button until its frame reaches the device: the receiver's reads open the device again meanwhile.
  bool framesReachTheDeviceAgain() {
    const SteadyTime::time_point deadline = SteadyTime::now() + kLinePatience;
    while (SteadyTime::now() < deadline) {
      form().operatorClick(form().sendButton);
      const std::string received = hex(line.device().receive(11, 50ms));
      if (received == kPollRequest) return true;
    }
    return false;
  }

  SwappableDevice line;
  LineWindow site{line.ports()};
};

TEST_F(VanishedDevice, TheReceiverRestsTheWindowGoesOnAndTheDeviceBackAtItsNameCarriesFramesAgain) {
  ASSERT_EQ(site.status(), "COM1 je otevřen....");
  line.device().send(Bytes{0x05});
  ASSERT_TRUE(site.logReaches("05 "));

  line.device().hangUp();
  const milliseconds before = processCpuTime();
  const SteadyTime::time_point start = SteadyTime::now();
  int handedOver = 0;
  while (elapsedSince(start) < 1500ms) {
    // The window thread stays free: a send still runs to its end, into nothing.
    form().operatorClick(form().sendButton);
    EXPECT_EQ(form().requestBytesShown.Text(), "130401000");
    EXPECT_EQ(form().requestCrcShown.Text(), "7113");
    handedOver += site.platform.applyPosted(250ms);
  }
  EXPECT_EQ(handedOver, 1) << "nothing read from a vanished device, only the notice that it has gone";
  // Reads that failed at once without a wait, or reopen attempts without a pause, would take about all of it.
  EXPECT_LT(processCpuTime() - before, 150ms);
  EXPECT_TRUE(form().port().isOpen()) << "the connection stands until the operator ends it";

  line.replace();
  ASSERT_TRUE(framesReachTheDeviceAgain());
  const Bytes reply = withCrc({0x01, 0x03, 0x02, 0x00, 0x01});
  line.device().send(reply);
  EXPECT_TRUE(site.logReaches(logTextOf(reply)));

  site.disconnect();
  EXPECT_EQ(site.status(), "COM1 je uzavřen....");
  EXPECT_FALSE(form().port().isOpen());
  EXPECT_TRUE(line.ports().probe("1")) << "the port is free again";
  form().Button8Click(&form().sendButton);
  EXPECT_TRUE(line.device().receive(1, 50ms).empty());

  // And a new connect to the same name works as on the first day.
  site.connect("COM1");
  ASSERT_EQ(site.status(), "COM1 je otevřen....");
  form().Button8Click(&form().sendButton);
  EXPECT_EQ(hex(line.device().receive(11)), kPollRequest);
  line.device().send(reply);
  EXPECT_TRUE(site.logReaches(logTextOf(reply)));
}

}  // namespace
}  // namespace quellarn
