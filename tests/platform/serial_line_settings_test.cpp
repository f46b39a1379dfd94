/*
 * Opens a pseudo-terminal as a serial device and reads its attributes back through a second
 * descriptor, to see which settings land, which stay as found and what closing puts back. This
 * works because the attributes belong to the terminal, not to the descriptor they are set through.
 * The tests first put the terminal into a known state with setFoundSettings, which has to happen
 * before opening, since what was found then is what unset fields keep and what close restores.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/custom_baud_rate.h"
#include "platform/pty_fixture.h"
#include "platform/termios_line.h"

namespace quellarn {
namespace {

using namespace quellarn::testing;

// A terminal's settings as text, so that a difference shows which field it is in.
std::string describeTerminal(int fd) {
  termios attributes{};
  if (::tcgetattr(fd, &attributes) != 0) return "no terminal";
  std::ostringstream text;
  text << std::hex << "iflag " << attributes.c_iflag << " oflag " << attributes.c_oflag << " cflag "
       << attributes.c_cflag << " lflag " << attributes.c_lflag << " cc";
  // cc_t is a character type and would be streamed as a raw character, so each control character
  // is turned into a number first.
  for (const cc_t c : attributes.c_cc) text << ' ' << unsigned{c};
  // The rate is asked for separately because the speed constants of termios cannot name one such
  // as 14400. A rate that cannot be read shows as 0.
  text << std::dec << " rate " << currentBaudRate(fd).value_or(0);
  return text.str();
}

termios attributesOf(int fd) {
  termios attributes{};
  // If this fails the test is marked as failed but goes on, with the attributes as zeros.
  EXPECT_EQ(::tcgetattr(fd, &attributes), 0);
  return attributes;
}

class SerialLineSettingsTest : public ::testing::Test {
 protected:
  std::unique_ptr<SerialDevice> open(const LineSettings& settings) {
    return deviceOrFailure(openSerialDevice(pty_.devicePath(), settings, optionsWithLocksIn(lockDirectory_)));
  }

  // A line as another program might have left it: cooked, seven bits, odd parity, two stop bits, 4800 baud (as far
  // as the pty keeps it).
  void setFoundSettings() {
    termios found = attributesOf(pty_.deviceFd());
    // CSIZE is a mask of several bits, so it is cleared before CS7 goes in. Or-ing CS7 into a
    // terminal already at CS8 would leave it at eight bits.
    found.c_cflag = (found.c_cflag & ~tcflag_t{CSIZE}) | CS7 | PARENB | PARODD | CSTOPB;
    // Both would harm binary data: ICRNL turns an incoming 0x0D into 0x0A, and IXON takes 0x11 and
    // 0x13 as flow control.
    found.c_iflag |= ICRNL | IXON;
    ::cfsetispeed(&found, B4800);
    ::cfsetospeed(&found, B4800);
    ASSERT_EQ(::tcsetattr(pty_.deviceFd(), TCSANOW, &found), 0);
  }

  // The device is a local of the test and so is destroyed before this terminal and the lock
  // directory are.
  PseudoTerminal pty_;
  TempDir lockDirectory_;
};

TEST_F(SerialLineSettingsTest, ChosenSettingsLandOnTheTerminal) {
  setFoundSettings();
  const auto device = open({9600, StopBits::Two, Parity::Even, true});
  ASSERT_TRUE(device);
  const termios now = attributesOf(pty_.deviceFd());
  EXPECT_EQ(now.c_cflag & CSIZE, tcflag_t{CS8});
  // Even parity is PARENB without PARODD, so the PARODD found on the terminal has to be cleared
  // and not just left alone.
  EXPECT_EQ(now.c_cflag & pty_.framingBitsKept(), (PARENB | CSTOPB) & pty_.framingBitsKept());
  EXPECT_EQ(now.c_cflag & (CREAD | CLOCAL), tcflag_t{CREAD | CLOCAL});
  // Asks about three bits and expects one: INPCK switched on by the checking flag, the two found
  // translations switched off.
  EXPECT_EQ(now.c_iflag & (INPCK | ICRNL | IXON), tcflag_t{INPCK});
  EXPECT_EQ(now.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(::cfgetospeed(&now), speed_t{B9600});
  EXPECT_EQ(currentBaudRate(pty_.deviceFd()), 9600u);
}

TEST_F(SerialLineSettingsTest, MarkParityWithoutCheckingAndOneStopBit) {
  setFoundSettings();
  const auto device = open({{}, StopBits::One, Parity::Mark, false});
  ASSERT_TRUE(device);
  const termios now = attributesOf(pty_.deviceFd());
  // Mark parity is odd parity with CMSPAR added. CSTOPB is expected to be gone, as one stop bit
  // was chosen over the two found.
  EXPECT_EQ(now.c_cflag & pty_.framingBitsKept(), (PARENB | PARODD | CMSPAR) & pty_.framingBitsKept());
  EXPECT_EQ(now.c_iflag & INPCK, 0u);
  // The empty first field leaves the rate unset, so the 4800 found stays.
  EXPECT_EQ(currentBaudRate(pty_.deviceFd()), 4800u);
}

TEST_F(SerialLineSettingsTest, UnsetFieldsKeepWhatWasFoundButDataBitsAreEight) {
  setFoundSettings();
  const auto device = open({});
  ASSERT_TRUE(device);
  const termios now = attributesOf(pty_.deviceFd());
  // The data bits have no field to choose them by, and the seven found become eight even when all
  // else is left alone.
  EXPECT_EQ(now.c_cflag & CSIZE, tcflag_t{CS8});
  EXPECT_EQ(now.c_cflag & pty_.framingBitsKept(), (PARENB | PARODD | CSTOPB) & pty_.framingBitsKept());
  EXPECT_EQ(currentBaudRate(pty_.deviceFd()), 4800u);
}

// Every rate the window offers; those without a B constant go through termios2, or stay as found when the driver
// will not take them.
TEST_F(SerialLineSettingsTest, EveryOfferedRateLandsOrIsLeftAsFound) {
  constexpr unsigned kRates[] = {110,    300,    600,    1200,   2400,   4800,   9600,   14400,   19200,   38400,
                                 56000,  57600,  115200, 128000, 230400, 256000, 460800, 921600, 1843200, 6250000};
  setFoundSettings();
  for (const unsigned rate : kRates) {
    // The device ends with each turn of the loop. The 4800 accepted below needs the found rate to
    // be back by then, or a refused rate would show the one from the turn before.
    const auto device = open({rate, {}, {}, false});
    ASSERT_TRUE(device) << rate;
    const std::optional<unsigned> now = currentBaudRate(pty_.deviceFd());
    if (baudConstant(rate)) {
      EXPECT_EQ(now, rate);
    } else {
      // For 14400 this takes either 14400 or the found 4800, but not some rate close by that the
      // driver picked on its own.
      EXPECT_TRUE(now == rate || now == 4800u) << rate << " gave " << now.value_or(0);
    }
  }
}

TEST_F(SerialLineSettingsTest, CloseWritesBackWhatWasFound) {
  setFoundSettings();
  const std::string found = describeTerminal(pty_.deviceFd());
  auto device = open({115200, StopBits::One, Parity::None, true});
  ASSERT_TRUE(device);
  // Makes sure opening did change the terminal; otherwise the comparison after close would hold
  // even if close wrote nothing.
  EXPECT_NE(describeTerminal(pty_.deviceFd()), found);
  device->close();
  EXPECT_EQ(describeTerminal(pty_.deviceFd()), found);
}

TEST_F(SerialLineSettingsTest, CloseWritesBackARateWithoutBConstant) {
  setFoundSettings();
  setCustomBaudRate(pty_.deviceFd(), 14400);
  // The call above may have had no effect on this terminal, so the rate is read back before the
  // test relies on it.
  if (currentBaudRate(pty_.deviceFd()) != 14400u) GTEST_SKIP() << "this terminal takes no custom rates";
  const std::string found = describeTerminal(pty_.deviceFd());
  auto device = open({9600, {}, {}, false});
  ASSERT_TRUE(device);
  // 9600 does have a B constant, so close has to return from an ordinary rate to a custom one, not
  // merely leave the custom one standing.
  EXPECT_EQ(currentBaudRate(pty_.deviceFd()), 9600u);
  device->close();
  EXPECT_EQ(describeTerminal(pty_.deviceFd()), found);
}

}  // namespace
}  // namespace quellarn
