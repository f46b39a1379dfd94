/*
 * Takes an open serial device through the loss of its terminal, using a pseudo-terminal as the
 * device and a symbolic link as the path it is opened by. The tests open through the link, hang
 * the terminal up and then keep reading, because the reads are what let the device notice the loss
 * and try again. Where it is to come back, the link is turned to a second pseudo-terminal before
 * reading goes on. Lock files go into a temporary directory of the fixture, so a test can count
 * them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/custom_baud_rate.h"
#include "platform/pty_fixture.h"

namespace quellarn {
namespace {

using namespace quellarn::testing;

// The port is a link that, like a udev name, points at whichever device currently stands for it.
class SerialHangUpTest : public ::testing::Test {
 protected:
  // The members below are initialised before this body runs, so the directory, the link's path and
  // the first terminal already exist.
  SerialHangUpTest() { pointLinkAt(*pty_); }

  void pointLinkAt(const PseudoTerminal& pty) {
    const std::filesystem::path next = directory_.path() / "port.next";
    std::filesystem::create_symlink(pty.devicePath(), next);
    // Creating a link under a name already taken would fail, so the new one is made beside it and
    // renamed over the old. The rename replaces the link in one step, and an attempt to open it
    // finds either the old target or the new one, but not a missing link.
    std::filesystem::rename(next, link_);
  }

  // Opens the link and not the terminal's own path, so that a later attempt to open the same path
  // can arrive at a different terminal.
  std::unique_ptr<SerialDevice> open(const LineSettings& settings = {}) {
    SerialOptions options = timedOptionsWithLocksIn(lockDirectory_);
    options.reopenInterval = milliseconds(100);
    return deviceOrFailure(openSerialDevice(link_, settings, options));
  }

  // Reads for `duration`; returns how many reads it took and checks that none delivered anything.
  static int readsWithin(SerialDevice& device, milliseconds duration) {
    int reads = 0;
    const Clock::time_point start = Clock::now();
    // The clock is looked at only before a read, so the last read may run past the duration by as
    // long as it waits.
    while (elapsedSince(start) < duration) {
      EXPECT_EQ(device.readByte(), std::nullopt);
      ++reads;
    }
    return reads;
  }

  // Keeps reading (which drives the reopening) and offering a byte until the new line carries it; then takes in
  // the offers still on their way.
  static bool reachesAgain(SerialDevice& device, PseudoTerminal& pty, milliseconds within) {
    const Clock::time_point start = Clock::now();
    while (elapsedSince(start) < within) {
      device.readByte();
      // Offers made while the device is still gone are simply lost, so the byte is offered again
      // on each turn.
      device.write(Bytes{0xA5});
      if (!pty.receive(1, milliseconds(0)).empty()) {
        // More than one 0xA5 may have been written before the first was seen. Left in the
        // terminal, they would turn up in front of the bytes a test compares afterwards.
        pty.receive(100, milliseconds(50));
        return true;
      }
    }
    return false;
  }

  TempDir directory_;
  TempDir lockDirectory_;
  // Built from directory_, so it has to stay declared after it: members are initialised in the
  // order of declaration.
  std::filesystem::path link_ = directory_.path() / "port";
  std::unique_ptr<PseudoTerminal> pty_ = std::make_unique<PseudoTerminal>();
};

TEST_F(SerialHangUpTest, VanishedDeviceReadsNothingWithoutSpinning) {
  const auto device = open();
  ASSERT_TRUE(device);
  pty_->hangUp();

  // After the hang-up each read waits for the next attempt to open the device again, every 100 ms here.
  const int reads = readsWithin(*device, milliseconds(200));
  // With a wait of 100 ms per read, 200 ms hold about two or three reads. The upper bound leaves
  // some slack, yet a loop that did not wait would pass it at once.
  EXPECT_GE(reads, 2);
  EXPECT_LE(reads, 5);
  device->write(Bytes{0x01, 0x02});
  device->writeAhead(0x03);
  // Losing the terminal does not count as closing: the device still says it is open, also after
  // writes that had nowhere to go.
  EXPECT_TRUE(device->isOpen());
}

TEST_F(SerialHangUpTest, DeviceBackAtTheSamePathIsReopenedWithTheSameSettings) {
  const auto device = open({19200, StopBits::Two, Parity::Odd, true});
  ASSERT_TRUE(device);
  pty_->hangUp();
  // Gives the device time to meet the hang-up while the link still points at the old terminal.
  readsWithin(*device, milliseconds(100));

  PseudoTerminal replacement;
  pointLinkAt(replacement);
  ASSERT_TRUE(reachesAgain(*device, replacement, milliseconds(2000)));

  termios now{};
  ASSERT_EQ(::tcgetattr(replacement.deviceFd(), &now), 0);
  const tcflag_t kept = replacement.framingBitsKept();
  // A pseudo-terminal may not hold every framing bit, so both sides are cut down to those it
  // keeps. Odd parity with two stop bits is PARENB, PARODD and CSTOPB.
  EXPECT_EQ(now.c_cflag & kept, (PARENB | PARODD | CSTOPB) & kept);
  EXPECT_EQ(now.c_iflag & INPCK, tcflag_t{INPCK});
  EXPECT_EQ(currentBaudRate(replacement.deviceFd()), 19200u);

  const Bytes reply{0x01, 0x03, 0x02, 0x00, 0x0A};
  replacement.send(reply);
  Bytes received;
  const Clock::time_point start = Clock::now();
  // A read may come back empty before the next byte is there, so reading goes on until all five
  // bytes are in or a second has passed.
  while (received.size() < reply.size() && elapsedSince(start) < milliseconds(1000)) {
    if (const auto byte = device->readByte()) received.push_back(*byte);
  }
  EXPECT_EQ(hex(received), hex(reply));
  device->write(reply);
  EXPECT_EQ(hex(replacement.receive(reply.size())), hex(reply));
}

TEST_F(SerialHangUpTest, TheDeviceTellsItsGoingAndItsReturnOnceEach) {
  const auto device = open();
  ASSERT_TRUE(device);
  pty_->hangUp();
  // At 100 ms per attempt, 250 ms leave room for more than one failed attempt, and still a single
  // Gone is expected.
  readsWithin(*device, milliseconds(250));
  EXPECT_EQ(device->takeChanges(), std::vector<DeviceChange>{DeviceChange::Gone});
  readsWithin(*device, milliseconds(150));
  EXPECT_TRUE(device->takeChanges().empty()) << "attempts that fail are no change";
  EXPECT_TRUE(device->staysQuiet(std::chrono::microseconds(1000))) << "nothing arrives while it is gone";

  PseudoTerminal replacement;
  pointLinkAt(replacement);
  ASSERT_TRUE(reachesAgain(*device, replacement, milliseconds(2000)));
  EXPECT_EQ(device->takeChanges(), std::vector<DeviceChange>{DeviceChange::Reopened});
  // Taking the changes also empties the list, so the Reopened just taken does not appear a second
  // time.
  EXPECT_TRUE(device->takeChanges().empty());
}

TEST_F(SerialHangUpTest, VanishedDeviceLetsGoOfItsLockFile) {
  const auto device = open();
  ASSERT_TRUE(device);
  EXPECT_EQ(lockDirectory_.fileNames().size(), 1u);
  pty_->hangUp();
  // The lock file goes once reads have met the hang-up, without any call to close.
  readsWithin(*device, milliseconds(50));
  EXPECT_TRUE(lockDirectory_.fileNames().empty());
}

TEST_F(SerialHangUpTest, CloseEndsTheAttempts) {
  const auto device = open();
  ASSERT_TRUE(device);
  pty_->hangUp();
  readsWithin(*device, milliseconds(50));
  device->close();

  PseudoTerminal replacement;
  pointLinkAt(replacement);
  // 300 ms are three times the reopen interval, so a device that still tried after close would
  // have had its chance to reach the new terminal.
  EXPECT_FALSE(reachesAgain(*device, replacement, milliseconds(300)));
  EXPECT_TRUE(lockDirectory_.fileNames().empty());
}

}  // namespace
}  // namespace quellarn
