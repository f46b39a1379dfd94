/*
 * Runs tables of Modbus frames through the functions that check a CRC, work out a reply's length
 * and put requests and replies into words. Each row becomes a named test of a parameterized suite.
 * Replies are read together with the request before them, since the same bytes can be a valid
 * answer to one request and an unknown frame after another. Meanings come back in code page 1250
 * and are converted to UTF-8 before the comparison.
 */
#include "traffic/frame_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/cp1250.h"
#include "traffic/traffic_frames.h"

namespace quellarn {
namespace {

using namespace quellarn::testing;

// The name becomes part of the test's name, so it must be unique in its table and hold only
// letters, digits and underscores.
struct CrcCase {
  const char* name;
  Bytes frame;
  CrcCheck expected;
};

// Four bytes are the least that can be checked: {1, 3} with its two CRC bytes passes, while {1, 3,
// 2} gives None, not Bad. The row that flips a bit at size - 2 damages the low CRC byte, which is
// sent first, and the one that sets b[3] damages the data before the CRC.
const CrcCase kCrcCases[] = {
    {"Request", kPoll, CrcCheck::Ok},
    {"Reply", kReaderEmpty, CrcCheck::Ok},
    {"HighByteWrong", spoilt(kReaderEmpty), CrcCheck::Bad},
    {"LowByteWrong", [] { Bytes b = kReaderEmpty; b[b.size() - 2] ^= 1; return b; }(), CrcCheck::Bad},
    {"BodyWrong", [] { Bytes b = kReaderEmpty; b[3] = 7; return b; }(), CrcCheck::Bad},
    {"SmallestFrame", withCrc({1, 3}), CrcCheck::Ok},
    {"ThreeBytesCarryNone", {1, 3, 2}, CrcCheck::None},
    {"OneByte", {0x41}, CrcCheck::None},
    {"Nothing", {}, CrcCheck::None},
};

class CrcOfAFrame : public ::testing::TestWithParam<CrcCase> {};

TEST_P(CrcOfAFrame, IsCheckedAgainstItsLastTwoBytesLowFirst) {
  EXPECT_EQ(crcCheckOf(GetParam().frame), GetParam().expected);
}

// Tests end in the row's name instead of its index, as in
// Frames/CrcOfAFrame.IsCheckedAgainstItsLastTwoBytesLowFirst/OneByte.
INSTANTIATE_TEST_SUITE_P(Frames, CrcOfAFrame, ::testing::ValuesIn(kCrcCases),
                         [](const auto& info) { return info.param.name; });

struct LengthCase {
  const char* name;
  Bytes request;
  Bytes replyStart;
  std::optional<std::size_t> expected;  // the normal reply's length
  std::optional<std::size_t> length;    // the length this reply must have
};

// A read reply has three leading bytes, the data and a two-byte CRC. One register gives 3 + 2 + 2
// = 7, and a count of 1, 0 is 256 registers, thus 517. Coils are packed eight to a byte and
// rounded up: 8 give 6, 9 give 7. Replies to writes take 8 whatever the count. An exception takes
// 5, and its function is the request's plus 0x80: 0x83 answers function 3, 0x8F does not.
const LengthCase kLengthCases[] = {
    {"OneRegister", kPoll, {1, 3}, 7, 7},
    {"TwoRegisters", kCardRead, {1, 3}, 9, 9},
    {"RegistersAreCountedInFull", withCrc({1, 3, 0, 0, 1, 0, 0, 0, 0}), {1, 3}, 5 + 512, 5 + 512},
    {"InputRegisters", withCrc({1, 4, 0, 0, 0, 3, 0, 0, 0}), {1, 4}, 11, 11},
    {"EightCoilsInOneByte", withCrc({1, 1, 0, 1, 0, 8, 0, 0, 0}), {1, 1}, 6, 6},
    {"NineCoilsInTwo", withCrc({1, 1, 0, 1, 0, 9, 0, 0, 0}), {1, 1}, 7, 7},
    {"DiscreteInputs", withCrc({1, 2, 0, 1, 0, 16, 0, 0, 0}), {1, 2}, 7, 7},
    {"WriteCoils", kCoil1On, {1, 15}, 8, 8},
    {"WriteOneCoil", withCrc({1, 5, 0, 1, 255, 0, 0, 0, 0}), {1, 5}, 8, 8},
    {"WriteRegister", withCrc({1, 6, 0, 1, 0, 9, 0, 0, 0}), {1, 6}, 8, 8},
    {"WriteRegisters", withCrc({1, 16, 0, 1, 0, 2, 4, 0, 0}), {1, 16}, 8, 8},
    {"Exception", kPoll, {1, 0x83}, 7, 5},
    {"ExceptionOfAnotherFunction", kPoll, {1, 0x8F}, 7, std::nullopt},
    {"AnotherSlave", kPoll, {2, 3}, 7, std::nullopt},
    {"AnotherFunction", kPoll, {1, 4}, 7, std::nullopt},
    {"OneByteSaysNothingYet", kPoll, {1}, 7, std::nullopt},
    {"FunctionWithoutALength", withCrc({1, 43, 0, 0, 0, 0, 0, 0, 0}), {1, 43}, std::nullopt, std::nullopt},
    {"NoRequest", {}, {1, 3}, std::nullopt, std::nullopt},
};

class ReplyLength : public ::testing::TestWithParam<LengthCase> {};

// The first value rests on the request alone and stays 7 even when the reply starts with another
// slave's number; the second then has no value, because that reply does not belong to the request.
TEST_P(ReplyLength, FollowsTheRequestsFunctionAndCount) {
  EXPECT_EQ(expectedReplyLength(GetParam().request), GetParam().expected);
  EXPECT_EQ(replyLength(GetParam().request, GetParam().replyStart), GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(Requests, ReplyLength, ::testing::ValuesIn(kLengthCases),
                         [](const auto& info) { return info.param.name; });

struct RequestCase {
  const char* name;
  Bytes request;
  const char* meaning;
  std::optional<CoilSwitch> coil;
};

// Coil 13 is worded as the alarm, yet still reported as a coil switch. Another slave, another
// register or two coils in one write make the request unknown. A wrong CRC has no wording of its
// own here, unlike in a reply.
const RequestCase kRequestCases[] = {
    {"Poll", kPoll, "dotaz čtečky karet", std::nullopt},
    {"CardNumber", kCardRead, "čtení čísla karty", std::nullopt},
    {"CoilOn", kCoil1On, "zapnout cívku 1", CoilSwitch{1, true}},
    {"CoilOff", kCoil12Off, "vypnout cívku 12", CoilSwitch{12, false}},
    {"AlarmOn", kAlarmOn, "zapnout alarm", CoilSwitch{13, true}},
    {"AlarmOff", kAlarmOff, "vypnout alarm", CoilSwitch{13, false}},
    {"AnotherSlavesPoll", withCrc({2, 3, 0, 4, 0, 1, 0, 0, 0}), "neznámý rámec", std::nullopt},
    {"AnotherRegister", withCrc({1, 3, 0, 5, 0, 1, 0, 0, 0}), "neznámý rámec", std::nullopt},
    {"TwoCoilsAtOnce", withCrc({1, 15, 0, 1, 0, 2, 2, 3, 0}), "neznámý rámec", std::nullopt},
    {"WrongCrc", spoilt(kPoll), "neznámý rámec", std::nullopt},
    {"TooShort", {1, 3, 0}, "neznámý rámec", std::nullopt},
};

class RequestMeaning : public ::testing::TestWithParam<RequestCase> {};

TEST_P(RequestMeaning, SaysWhatTheWindowAsks) {
  const FrameReading reading = readRequest(GetParam().request);
  EXPECT_EQ(utf8FromCp1250(reading.meaning), GetParam().meaning);
  EXPECT_EQ(reading.coil, GetParam().coil);
  // Even the request that reads the card number yields none; the number arrives with the reply.
  EXPECT_EQ(reading.cardNumber, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Requests, RequestMeaning, ::testing::ValuesIn(kRequestCases),
                         [](const auto& info) { return info.param.name; });

struct ReplyCase {
  const char* name;
  Bytes request;
  Bytes reply;
  const char* meaning;
  std::optional<std::string> cardNumber;
};

// Register values are read high byte first: data 1, 2 is state 1 × 256 + 2 = 258. A bad CRC is
// reported even when nothing was asked, so it is judged before the match with the request; three
// bytes are too few for a CRC and count as unknown. The length must fit exactly: {1, 3, 2, 0, 1,
// 0} with its CRC is 8 bytes where a one-register read is due 7.
const ReplyCase kReplyCases[] = {
    {"ReaderEmpty", kPoll, kReaderEmpty, "čtečka: bez karty", std::nullopt},
    {"CardWaiting", kPoll, kCardWaiting, "čtečka: karta přiložena", std::nullopt},
    {"ReaderInAnotherState", kPoll, withCrc({1, 3, 2, 1, 2}), "čtečka: stav 258", std::nullopt},
    {"CardNumber", kCardRead, kCardNumber, "načteno číslo karty 16324739", "16324739"},
    // The window takes its number from the decimal text: small bytes shift the places it reads.
    {"CardNumberOfSmallBytes", kCardRead, withCrc({1, 3, 4, 0, 5, 6, 7}), "načteno číslo karty 05 6 0 1",
     "05 6 0 1"},
    {"CoilSwitched", kCoil1On, kCoil1Done, "cívka 1 zapnuta", std::nullopt},
    {"AlarmSwitchedOff", kAlarmOff, kAlarmOffDone, "alarm vypnut", std::nullopt},
    {"AcknowledgementOfAnotherCoil", kCoil1On, kAlarmOffDone, "neznámý rámec", std::nullopt},
    {"Exception", kPoll, withCrc({1, 0x83, 2}), "odmítnuto, výjimka 2", std::nullopt},
    {"BadCrc", kPoll, spoilt(kReaderEmpty), "CRC chybný", std::nullopt},
    {"BadCrcWithoutARequest", {}, spoilt(kReaderEmpty), "CRC chybný", std::nullopt},
    {"AnotherSlave", kPoll, withCrc({2, 3, 2, 0, 1}), "neznámý rámec", std::nullopt},
    {"AnotherFunction", kPoll, kCoil1Done, "neznámý rámec", std::nullopt},
    {"ShorterThanAsked", kCardRead, kReaderEmpty, "neznámý rámec", std::nullopt},
    {"LongerThanAsked", kPoll, withCrc({1, 3, 2, 0, 1, 0}), "neznámý rámec", std::nullopt},
    {"NothingWasAsked", {}, kReaderEmpty, "neznámý rámec", std::nullopt},
    {"TooShortForACrc", kPoll, {1, 3, 2}, "neznámý rámec", std::nullopt},
};

class ReplyMeaning : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyMeaning, IsJudgedAgainstTheRequestBeforeIt) {
  const FrameReading reading = readReply(GetParam().request, GetParam().reply);
  EXPECT_EQ(utf8FromCp1250(reading.meaning), GetParam().meaning);
  EXPECT_EQ(reading.cardNumber, GetParam().cardNumber);
  // An acknowledgement names its coil in the meaning only; this field is filled for requests.
  EXPECT_EQ(reading.coil, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Replies, ReplyMeaning, ::testing::ValuesIn(kReplyCases),
                         [](const auto& info) { return info.param.name; });

// A complete poll request still reads as terminal bytes here, since no frame is looked for; the
// byte count only picks singular or plural.
TEST(TerminalBytes, AreTheTerminalsWhateverTheyHold) {
  EXPECT_EQ(utf8FromCp1250(readTerminalBytes(Bytes{0x41}).meaning), "bajt terminálu");
  EXPECT_EQ(utf8FromCp1250(readTerminalBytes(kPoll).meaning), "bajty terminálu");
  EXPECT_EQ(utf8FromCp1250(noReplyMeaning()), "bez odpovědi");
}

}  // namespace
}  // namespace quellarn
