/*
 * Checks how long a write may take before it counts as stuck. A frame gives the time per byte, and
 * the block size multiplies it before a fixed margin is added. Every table row checks both the
 * intermediate time and the final limit, so a rounding error shows where it arises.
 */
#include "platform/write_time_limit.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quellarn {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

struct LimitCase {
  const char* name;
  CharacterFrame frame;
  microseconds perByte;
  std::size_t blockSize;
  milliseconds limit;
};

void PrintTo(const LimitCase& row, std::ostream* out) { *out << row.name; }

class WriteTimeLimitFor : public ::testing::TestWithParam<LimitCase> {};

// At 9600 a character of 10 bits takes 1041.67 µs, rounded up to 1042; 11 bytes take 11462 µs,
// rounded up to 12 ms, and the margin makes 1012. At 110 the same block takes 11 × 90910 = 1000010
// µs, just over a second, hence 2001 and not 2000.
TEST_P(WriteTimeLimitFor, GivesTheBlockItsTimeOnTheWireAndASecond) {
  const LimitCase& row = GetParam();
  const WriteTimeLimit limit = writeTimeLimitFor(row.frame);
  EXPECT_EQ(limit.perByte, row.perByte);
  EXPECT_EQ(limit.margin, milliseconds(1000));
  EXPECT_EQ(limit.forBlock(row.blockSize), row.limit);
}

// A character is a start bit, eight data bits, an optional parity bit and the stop bits. Times are rounded up, the
// time per byte to the microsecond and the block's to the millisecond.
INSTANTIATE_TEST_SUITE_P(
    Lines, WriteTimeLimitFor,
    ::testing::Values(
        LimitCase{"RequestFrameAt9600", {9600, false, StopBits::One}, microseconds(1042), 11, milliseconds(1012)},
        LimitCase{"RequestFrameAt110", {110, false, StopBits::One}, microseconds(90910), 11, milliseconds(2001)},
        LimitCase{"ParityAndTwoStopBits", {9600, true, StopBits::Two}, microseconds(1250), 11, milliseconds(1014)},
        LimitCase{"OneAndAHalfStopBits", {110, false, StopBits::OneAndHalf}, microseconds(95455), 11,
                  milliseconds(2051)},
        LimitCase{"FastestOfferedRate", {6250000, false, StopBits::One}, microseconds(2), 11, milliseconds(1001)},
        LimitCase{"RateNotKnownCountsAsTheSlowest", {0, false, StopBits::One}, microseconds(90910), 11,
                  milliseconds(2001)},
        LimitCase{"TerminalTextOf255Characters", {9600, false, StopBits::One}, microseconds(1042), 255,
                  milliseconds(1266)},
        LimitCase{"OneByteAhead", {9600, false, StopBits::One}, microseconds(1042), 1, milliseconds(1002)}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quellarn
