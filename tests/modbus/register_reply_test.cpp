/*
 * Feeds registerReplyIn a receive log and the request last asked, and checks whether the log is a
 * reply still arriving, a whole one, or not the reply at all. The log is text: decimal bytes of at
 * least two digits, each closed by a blank.
 */
#include "modbus/register_reply.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quellarn {
namespace {

// One register is asked for, so the reply must announce 2 data bytes and is 7 bytes long: slave,
// function, count, two data bytes, two CRC bytes.
constexpr RequestBytes kPollRequest = {1, 3, 0, 4, 0, 1, 0, 0, 0};
// Two registers make the announced count 4 and the whole reply 9 bytes.
constexpr RequestBytes kCardRead = {1, 3, 0, 2, 0, 2, 0, 0, 0};

struct LogCase {
  const char* name;
  // Without a request even a well-formed reply is NotIt.
  std::optional<RequestBytes> asked;
  const char* log;
  RegisterReply expected;
};

void PrintTo(const LogCase& row, std::ostream* out) { *out << row.name; }

class RegisterReplyIn : public ::testing::TestWithParam<LogCase> {};

TEST_P(RegisterReplyIn, TellsHowFarTheReplyToTheReadHasCome) {
  const LogCase& row = GetParam();
  EXPECT_EQ(registerReplyIn(row.log, row.asked), row.expected) << '"' << row.log << '"';
}

using enum RegisterReply;

// A log is rejected at the first byte that cannot fit, so "09 " is already NotIt, and a last
// number without its blank is still Arriving. The request counts too: an empty log is NotIt when
// 200 registers were asked, since 400 data bytes do not fit a one-byte count.
INSTANTIATE_TEST_SUITE_P(
    Logs, RegisterReplyIn,
    ::testing::Values(
        LogCase{"EmptyLog", kPollRequest, "", Arriving},
        LogCase{"FirstPieceOfAByteBelowTen", kPollRequest, "0", Arriving},
        LogCase{"HeadSoFar", kPollRequest, "01 03 02 ", Arriving},
        LogCase{"LastByteWithoutItsBlank", kPollRequest, "01 03 02 00 00 184 68", Arriving},
        LogCase{"PollReplyWhole", kPollRequest, "01 03 02 00 00 184 68 ", Whole},
        LogCase{"CardReplyWhole", kCardRead, "01 03 04 00 163 247 39 12 59 ", Whole},
        LogCase{"MoreAfterTheReply", kPollRequest, "01 03 02 00 00 184 68 0", NotIt},
        LogCase{"AnotherSlave", kPollRequest, "09 ", NotIt},
        LogCase{"AnotherFunction", kPollRequest, "01 04 ", NotIt},
        LogCase{"Exception", kPollRequest, "01 131 ", NotIt},
        LogCase{"ByteCountOfAnotherRead", kPollRequest, "01 03 04 ", NotIt},
        LogCase{"CrcWrong", kPollRequest, "01 03 02 00 00 184 69 ", NotIt},
        LogCase{"CrcBytesSwapped", kPollRequest, "01 03 02 00 00 68 184 ", NotIt},
        LogCase{"OneDigitForAByte", kPollRequest, "1 ", NotIt},
        LogCase{"ThreeDigitsBelowHundred", kPollRequest, "001 ", NotIt},
        LogCase{"FourDigits", kPollRequest, "0001", NotIt},
        LogCase{"AboveByteRange", kPollRequest, "01 03 02 00 256 ", NotIt},
        LogCase{"TwoBlanks", kPollRequest, "01  ", NotIt},
        LogCase{"TerminalLine", kPollRequest, "Posl\xE1no:01\r\n", NotIt},
        LogCase{"NothingAsked", std::nullopt, "01 03 02 00 00 184 68 ", NotIt},
        LogCase{"CoilCommandAsked", RequestBytes{1, 15, 0, 1, 0, 1, 2, 255, 0}, "01 15 ", NotIt},
        LogCase{"ReadOfAnotherSlaveAsked", RequestBytes{9, 3, 0, 4, 0, 1, 0, 0, 0}, "", NotIt},
        LogCase{"ReadTooLongForAReplyAsked", RequestBytes{1, 3, 0, 0, 0, 200, 0, 0, 0}, "", NotIt}),
    [](const ::testing::TestParamInfo<LogCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quellarn
