/*
 * Runs characterTime over a table of rates, stop bits and parities and compares each result with a
 * fixed number of microseconds.
 */
#include "platform/line_settings.h"

#include <gtest/gtest.h>

namespace quellarn {
namespace {

struct CharacterCase {
  const char* name;
  unsigned baudRate;
  StopBits stopBits;
  Parity parity;
  // Rounded, not cut off: one and a half stop bits at 9600 make 1 + 8 + 1.5 = 10.5 bits, or
  // 1093.75 us, so 1094; ten bits at 921600 take 10.85 us, so 11.
  long microseconds;
};

// Start bit, eight data bits, parity, stop bits over the rate, to the nearest microsecond.
const CharacterCase kCases[] = {
    {"TenBitsAt9600", 9600, StopBits::One, Parity::None, 1042},
    {"ElevenBitsWithParity", 9600, StopBits::One, Parity::Even, 1146},
    {"MarkParityIsABitToo", 9600, StopBits::One, Parity::Mark, 1146},
    {"TwoStopBits", 9600, StopBits::Two, Parity::None, 1146},
    {"OneAndAHalfStopBits", 9600, StopBits::OneAndHalf, Parity::None, 1094},
    {"TwelveBitsAt19200", 19200, StopBits::Two, Parity::Odd, 625},
    {"Slow", 110, StopBits::Two, Parity::None, 100000},
    {"Fast", 921600, StopBits::One, Parity::None, 11},
};

class CharacterTime : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterTime, CountsEveryBitOfTheCharacter) {
  const CharacterCase& c = GetParam();
  // count() drops the unit, so the numbers agree only while the duration is in microseconds.
  EXPECT_EQ(characterTime(c.baudRate, c.stopBits, c.parity).count(), c.microseconds);
}

INSTANTIATE_TEST_SUITE_P(Lines, CharacterTime, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace quellarn
