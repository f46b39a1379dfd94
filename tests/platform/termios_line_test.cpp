/*
 * Checks how line settings are written into a termios structure and read back from it as a
 * character frame, without opening a device. Each test starts from the same cooked terminal,
 * applies settings and compares flags or speeds. The starting values differ from the expected ones
 * wherever a change is wanted, so a setting that was never touched shows up as a failure. Two
 * tables cover the framing and the rates.
 */
#include "platform/termios_line.h"

#include <gtest/gtest.h>

namespace quellarn {
namespace {

// Everything a cooked terminal may have on, so that the raw settings have something to clear.
termios cookedTerminal() {
  // The value-initialised structure leaves CREAD, CLOCAL and the parity and stop bits clear, so a
  // test that finds them set knows that applyLineSettings or the row itself set them. The 4800
  // speed is what a test finds when the rate was left alone.
  termios attributes{};
  attributes.c_iflag = IGNBRK | BRKINT | IGNPAR | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IUCLC | IXON | IXANY |
                       IXOFF | IMAXBEL;
  attributes.c_oflag = OPOST | ONLCR;
  attributes.c_lflag = ECHO | ECHOE | ECHONL | ICANON | ISIG | IEXTEN;
  attributes.c_cflag = CS7 | HUPCL | CRTSCTS;
  attributes.c_cc[VMIN] = 0;
  attributes.c_cc[VTIME] = 5;
  ::cfsetispeed(&attributes, B4800);
  ::cfsetospeed(&attributes, B4800);
  return attributes;
}

TEST(ApplyLineSettings, MakesRawEightBitLineAndKeepsFlowControlAsFound) {
  termios attributes = cookedTerminal();
  applyLineSettings(attributes, {});

  // The whole word is compared, not a mask: IXON, IXOFF and IXANY must go with the byte
  // translations, since binary data may contain the XON and XOFF values. The flow control kept as
  // found is CRTSCTS, checked below.
  EXPECT_EQ(attributes.c_iflag, tcflag_t{IMAXBEL});
  EXPECT_EQ(attributes.c_oflag & OPOST, 0u);
  EXPECT_EQ(attributes.c_lflag & (ECHO | ECHONL | ICANON | ISIG | IEXTEN), 0u);
  EXPECT_EQ(attributes.c_cflag & CSIZE, tcflag_t{CS8});
  EXPECT_EQ(attributes.c_cflag & (CREAD | CLOCAL), tcflag_t{CREAD | CLOCAL});
  EXPECT_EQ(attributes.c_cflag & (HUPCL | CRTSCTS), tcflag_t{HUPCL | CRTSCTS});
  // A blocking read returns with the first byte and runs no timer. The terminal started with 0 and
  // 5, so both values have to be written.
  EXPECT_EQ(attributes.c_cc[VMIN], 1);
  EXPECT_EQ(attributes.c_cc[VTIME], 0);
  EXPECT_EQ(::cfgetospeed(&attributes), speed_t{B4800});
}

// The mask leaves out the size, CREAD and hang-up bits that are also in c_cflag, so a row lists
// only parity and stop bits. CMSPAR turns parity into a fixed bit: mark with PARODD, space without
// it.
constexpr tcflag_t kFramingBits = PARENB | PARODD | CMSPAR | CSTOPB;

struct FramingCase {
  const char* name;
  tcflag_t found;
  LineSettings settings;
  tcflag_t expected;
  tcflag_t expectedInputCheck;
};
void PrintTo(const FramingCase& row, std::ostream* out) { *out << row.name; }


class ApplyFraming : public ::testing::TestWithParam<FramingCase> {};

TEST_P(ApplyFraming, SetsParityStopBitsAndChecking) {
  termios attributes = cookedTerminal();
  attributes.c_cflag |= GetParam().found;
  // Set beforehand so that a row expecting 0 shows the flag being cleared, not merely never set.
  attributes.c_iflag |= INPCK;
  applyLineSettings(attributes, GetParam().settings);
  EXPECT_EQ(attributes.c_cflag & kFramingBits, GetParam().expected);
  EXPECT_EQ(attributes.c_iflag & INPCK, GetParam().expectedInputCheck);
}

constexpr tcflag_t kOddTwo = PARENB | PARODD | CSTOPB;

// The found column holds leftovers that must not leak through. The even parity row starts with
// PARODD and CMSPAR; if either stayed, the line would have another parity, so only PARENB and
// CSTOPB may remain. Rows with one and a half stop bits or unset values expect CSTOPB exactly as
// found.
INSTANTIATE_TEST_SUITE_P(
    Table, ApplyFraming,
    ::testing::Values(
        FramingCase{"NoParityOneStopBit", kOddTwo, {{}, StopBits::One, Parity::None, false}, 0, 0},
        FramingCase{"OddParity", 0, {{}, StopBits::One, Parity::Odd, true}, PARENB | PARODD, INPCK},
        FramingCase{"EvenParityTwoStopBits", PARODD | CMSPAR, {{}, StopBits::Two, Parity::Even, true}, PARENB | CSTOPB,
                    INPCK},
        FramingCase{"MarkParity", 0, {{}, StopBits::One, Parity::Mark, false}, PARENB | PARODD | CMSPAR, 0},
        FramingCase{"OneAndAHalfKeepsTwoStopBits", CSTOPB, {{}, StopBits::OneAndHalf, Parity::None, false}, CSTOPB, 0},
        FramingCase{"OneAndAHalfKeepsOneStopBit", 0, {{}, StopBits::OneAndHalf, Parity::None, false}, 0, 0},
        FramingCase{"UnsetKeepsWhatWasFound", kOddTwo, {{}, std::nullopt, std::nullopt, true}, kOddTwo, INPCK},
        FramingCase{"UnsetKeepsNothingFound", 0, {{}, std::nullopt, std::nullopt, false}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct RateCase {
  const char* name;
  std::optional<unsigned> rate;
  speed_t expected;
};
void PrintTo(const RateCase& row, std::ostream* out) { *out << row.name; }


class ApplyRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(ApplyRate, UsesBConstantOrLeavesRate) {
  termios attributes = cookedTerminal();
  applyLineSettings(attributes, {GetParam().rate, {}, {}, false});
  EXPECT_EQ(::cfgetospeed(&attributes), GetParam().expected);
  EXPECT_EQ(::cfgetispeed(&attributes), GetParam().expected);
}

// 14400 has no B constant, so the terminal keeps its 4800. A rate of 0 must not become B0, which
// tells the driver to drop the modem lines.
INSTANTIATE_TEST_SUITE_P(Table, ApplyRate,
                         ::testing::Values(RateCase{"Lowest", 110, B110}, RateCase{"Default", 9600, B9600},
                                           RateCase{"HighStandard", 921600, B921600},
                                           RateCase{"NoConstantLeftForCustomRate", 14400, B4800},
                                           RateCase{"ZeroWouldHangUp", 0, B4800},
                                           RateCase{"Unset", std::nullopt, B4800}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a write is timed by: the parity bit and the stop bits as the settings put them on the line.
TEST(CharacterFrameOf, ReadsTheParityBitAndTheStopBitsOfTheSettings) {
  struct Case {
    Parity parity;
    StopBits stopBits;
    bool parityBit;
    StopBits onTheLine;
  };
  const Case cases[] = {
      {Parity::None, StopBits::One, false, StopBits::One},
      {Parity::Even, StopBits::One, true, StopBits::One},
      {Parity::Mark, StopBits::Two, true, StopBits::Two},
      // Linux has no one and a half: the line keeps the one stop bit it had.
      {Parity::Odd, StopBits::OneAndHalf, true, StopBits::One},
  };
  for (const Case& c : cases) {
    termios attributes = cookedTerminal();
    applyLineSettings(attributes, {{}, c.stopBits, c.parity, false});
    // The rate is passed in beside the attributes, which still say 4800 here; the frame must
    // report the 9600 it was given.
    const CharacterFrame frame = characterFrameOf(attributes, 9600);
    EXPECT_EQ(frame.baudRate, 9600u);
    EXPECT_EQ(frame.parityBit, c.parityBit) << static_cast<int>(c.parity);
    EXPECT_EQ(frame.stopBits, c.onTheLine) << static_cast<int>(c.stopBits);
  }
}

}  // namespace
}  // namespace quellarn
