/*
 * Feeds request bytes straight into a SiteEngine and compares the reply bytes, the coils and the
 * frame log. Time is an argument of each call, so the tests set silences exactly, without a clock
 * or a serial line. Received bytes are answered at once when they form a complete frame for slave
 * 1; otherwise they may stay buffered until 50 ms of silence, when expire or the next receive
 * settles them. Every test builds its own engine, so no card, coil or log entry carries over.
 */
#include "sim/site_engine.h"

#include <gtest/gtest.h>

#include <string>

#include "hex_bytes.h"
#include "traffic/traffic_text.h"

namespace quellarn::sim {
namespace {

using testing::bytesOf;

// The two read requests have eleven bytes: three zero bytes stand between the quantity and the
// CRC, where a standard read has eight bytes in all. The coil write is eleven bytes long through
// its byte count of 2, although one coil needs only one data byte.
constexpr const char* kPollRequest = "01 03 00 04 00 01 00 00 00 47 0D";
constexpr const char* kCardRead = "01 03 00 02 00 02 00 00 00 47 2F";
constexpr const char* kCoil1On = "01 0F 00 01 00 01 02 FF 00 A7 3D";

// Gives an empty text when nothing is answered. Calls that leave out the time all happen at 0, so
// no silence passes between them.
std::string replyTo(SiteEngine& engine, const char* request, SimTime now = SimTime{0}) {
  return hexText(engine.receive(bytesOf(request), now));
}

// A reply is logged after its request, so following an answered request this is the reply's
// meaning. The log must not be empty.
const std::string& lastMeaning(const SiteEngine& engine) { return engine.log().entries().back().meaning; }

struct ExchangeCase {
  // Also becomes the end of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  const char* card;  // presented before the request; nullptr: no card
  const char* request;
  const char* reply;
  // GoogleTest prints a failing parameter through this function; otherwise it would show the
  // struct's raw bytes.
  friend void PrintTo(const ExchangeCase& c, std::ostream* out) { *out << c.name; }
};

class SlaveExchange : public ::testing::TestWithParam<ExchangeCase> {};

TEST_P(SlaveExchange, AnswersWithTheStandardReply) {
  const ExchangeCase& c = GetParam();
  SiteEngine engine;
  if (c.card != nullptr) engine.slave().presentCard(c.card);
  EXPECT_EQ(replyTo(engine, c.request), c.reply);
}

// An exception reply carries the function code plus 80 hex, then the reason: function 06 gives 86
// 01, coil 14 (00 0E) gives 8F 02, and 126 registers (00 7E), one more than Modbus allows, give 83
// 03. Coil addresses equal the coil numbers 1 to 13, so address 0 is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Requests, SlaveExchange,
    ::testing::Values(
        ExchangeCase{"MastersPollNoCard", nullptr, kPollRequest, "01 03 02 00 01 79 84"},
        ExchangeCase{"MastersPollCardPresent", "16324739", kPollRequest, "01 03 02 00 00 B8 44"},
        ExchangeCase{"MastersCardRead", "16324739", kCardRead, "01 03 04 00 A3 F7 27 0C 3B"},
        ExchangeCase{"StandardPoll", nullptr, "01 03 00 04 00 01 C5 CB", "01 03 02 00 01 79 84"},
        ExchangeCase{"StandardCardRead", "16324739", "01 03 00 02 00 02 65 CB", "01 03 04 00 A3 F7 27 0C 3B"},
        ExchangeCase{"OtherRegistersReadZero", "16324739", "01 03 00 0A 00 02 E4 09", "01 03 04 00 00 00 00 FA 33"},
        ExchangeCase{"MastersCoilOn", nullptr, kCoil1On, "01 0F 00 01 00 01 C5 CB"},
        ExchangeCase{"MastersAlarmOn", nullptr, "01 0F 00 0D 00 01 02 FF 00 A7 F1", "01 0F 00 0D 00 01 05 C8"},
        ExchangeCase{"StandardWriteOfThreeCoils", nullptr, "01 0F 00 02 00 03 01 05 36 94", "01 0F 00 02 00 03 B4 0A"},
        ExchangeCase{"WriteSingleCoil", nullptr, "01 05 00 0D FF 00 1D F9", "01 05 00 0D FF 00 1D F9"},
        ExchangeCase{"ReadCoils", nullptr, "01 01 00 01 00 03 2D CB", "01 01 01 00 51 88"},
        ExchangeCase{"UnsupportedFunction", nullptr, "01 06 00 01 00 01 00 00 00 87 67", "01 86 01 83 A0"},
        ExchangeCase{"CoilBeyondThirteen", nullptr, "01 0F 00 0E 00 01 02 FF 00 A7 C2", "01 8F 02 C5 F1"},
        ExchangeCase{"CoilZero", nullptr, "01 05 00 00 FF 00 8C 3A", "01 85 02 C3 51"},
        ExchangeCase{"SingleCoilValueNeitherOnNorOff", nullptr, "01 05 00 01 12 34 91 7D", "01 85 03 02 91"},
        ExchangeCase{"ByteCountTooSmallForTheQuantity", nullptr, "01 0F 00 01 00 01 00 FF 00 06 FD", "01 8F 03 04 31"},
        ExchangeCase{"TooManyRegisters", nullptr, "01 03 00 00 00 7E C5 EA", "01 83 03 01 31"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpoiltReply, OnlyTheNextReplyHasItsCrcWrong) {
  SiteEngine engine;
  const char* poll = "01 03 00 04 00 01 00 00 00 47 0D";
  engine.spoilNextReply();
  // Only the last CRC byte differs, with all its bits inverted: 84 becomes 7B.
  EXPECT_EQ(replyTo(engine, poll), "01 03 02 00 01 79 7B");
  EXPECT_EQ(lastMeaning(engine), "reply, CRC spoilt");
  EXPECT_EQ(replyTo(engine, poll), "01 03 02 00 01 79 84");
}

TEST(SlaveCoils, FunctionFifteenDataSwitchesTheCoilOnAndOff) {
  SiteEngine engine;
  replyTo(engine, kCoil1On);
  EXPECT_TRUE(engine.slave().coil(1));
  EXPECT_EQ(lastMeaning(engine), "reply");
  // The request is the first entry and tells what was switched; the reply behind it is logged
  // merely as a reply.
  EXPECT_EQ(engine.log().entries().front().meaning, "coil 1 on");

  replyTo(engine, "01 0F 00 01 00 01 02 00 00 E6 CD");
  EXPECT_FALSE(engine.slave().coil(1));
  for (int coil = 2; coil <= SlaveState::kCoilCount; ++coil) EXPECT_FALSE(engine.slave().coil(coil)) << coil;
}

TEST(SlaveCoils, OnlyTheQuantitysBitsCount) {
  SiteEngine engine;
  // 05 = bits 1, 0, 1 for coils 2, 3, 4; the remaining bits of the byte are not coils of this write.
  replyTo(engine, "01 0F 00 02 00 03 01 05 36 94");
  // Coils 1 and 5 border the written range, so a start or a quantity off by one would show here.
  EXPECT_FALSE(engine.slave().coil(1));
  EXPECT_TRUE(engine.slave().coil(2));
  EXPECT_FALSE(engine.slave().coil(3));
  EXPECT_TRUE(engine.slave().coil(4));
  EXPECT_FALSE(engine.slave().coil(5));
  EXPECT_EQ(engine.log().entries().front().meaning, "coils 2-4 on off on");
}

TEST(SlaveCoils, RefusedWriteChangesNoCoil) {
  SiteEngine engine;
  replyTo(engine, "01 0F 00 0E 00 01 02 FF 00 A7 C2");
  // The refusal must come before any coil is set, so all thirteen are checked.
  for (int coil = 1; coil <= SlaveState::kCoilCount; ++coil) EXPECT_FALSE(engine.slave().coil(coil)) << coil;
  EXPECT_EQ(lastMeaning(engine), "exception 2 (illegal data address)");
}

TEST(SlaveLog, NamesWhatEachFrameMeant) {
  SiteEngine engine;
  replyTo(engine, kPollRequest, SimTime{1000});
  engine.slave().presentCard("16324739");
  replyTo(engine, kPollRequest, SimTime{2000});
  replyTo(engine, kCardRead, SimTime{3000});
  const auto& entries = engine.log().entries();
  // Each answered request adds two entries, so requests stand at 0, 2 and 4 and their replies at
  // 1, 3 and 5.
  ASSERT_EQ(entries.size(), 6U);
  EXPECT_EQ(entries[0].time, SimTime{1000});
  EXPECT_EQ(entries[0].direction, Direction::Received);
  EXPECT_EQ(entries[0].hex, kPollRequest);
  EXPECT_EQ(entries[0].meaning, "read reg 4 -> 1 (no card)");
  EXPECT_EQ(entries[1].direction, Direction::Sent);
  EXPECT_EQ(entries[1].hex, "01 03 02 00 01 79 84");
  EXPECT_EQ(entries[2].meaning, "read reg 4 -> 0 (card present)");
  // The registers are logged in decimal: 00 A3 is 163 and F7 27 is 63271.
  EXPECT_EQ(entries[4].meaning, "read regs 2-3 -> 163 63271 (card 16324739)");
  // The second argument is the time to count from: 3000 - 500 = 2500 ms, written as 2.500.
  EXPECT_EQ(logLine(entries[4], SimTime{500}), std::string("2.500\trx\t") + kCardRead + "\t" + entries[4].meaning);
}

TEST(SlaveLog, RemovedCardLeavesItsNumberInTheRegisters) {
  SiteEngine engine;
  engine.slave().presentCard("16324739");
  engine.slave().removeCard();
  EXPECT_EQ(replyTo(engine, kPollRequest), "01 03 02 00 01 79 84");
  // Removing the card changes register 4 only, so a master must read that one to learn whether a
  // card is there.
  EXPECT_EQ(replyTo(engine, kCardRead), "01 03 04 00 A3 F7 27 0C 3B");
}

TEST(SlaveIgnores, FrameWithBadCrcOnceTheLineIsSilent) {
  SiteEngine engine;
  EXPECT_EQ(replyTo(engine, "01 03 00 04 00 01 00 00 00 47 0E", SimTime{0}), "");
  // The silence is counted from the last bytes received: 0 + 50. Until then the bytes are neither
  // logged nor dropped, and the limit itself already counts as silence.
  EXPECT_EQ(engine.deadline(), SimTime{50});
  EXPECT_TRUE(engine.expire(SimTime{49}).empty());
  EXPECT_TRUE(engine.log().entries().empty());
  EXPECT_TRUE(engine.expire(SimTime{50}).empty());
  ASSERT_EQ(engine.log().entries().size(), 1U);
  EXPECT_EQ(engine.log().entries()[0].hex, "01 03 00 04 00 01 00 00 00 47 0E");
  EXPECT_EQ(engine.log().entries()[0].meaning, "bad CRC, ignored");
  // With nothing left in the buffer there is nothing to wait for.
  EXPECT_EQ(engine.deadline(), std::nullopt);
}

TEST(SlaveIgnores, FrameForAnotherSlave) {
  SiteEngine engine;
  EXPECT_EQ(replyTo(engine, "07 03 00 04 00 01 00 00 00 6C AD"), "");
  EXPECT_EQ(replyTo(engine, "07 03 00 04 00 01 C5 AD"), "");
  // Both lengths of a valid frame for slave 7 are consumed at once. With no replies there is one
  // entry for each, and no deadline remains.
  ASSERT_EQ(engine.log().entries().size(), 2U);
  EXPECT_EQ(engine.log().entries()[0].meaning, "slave 7, ignored");
  EXPECT_EQ(engine.log().entries()[1].meaning, "slave 7, ignored");
  EXPECT_EQ(engine.deadline(), std::nullopt);
}

TEST(SlaveIgnores, BadFrameInFrontOfAGoodOneWithoutWaiting) {
  SiteEngine engine;
  // The first frame ends in CC instead of CB. The valid frame behind it lets the engine give up
  // the bad one in the same call.
  EXPECT_EQ(replyTo(engine, "01 03 00 04 00 01 C5 CC 01 03 00 04 00 01 00 00 00 47 0D"), "01 03 02 00 01 79 84");
  ASSERT_EQ(engine.log().entries().size(), 3U);
  EXPECT_EQ(engine.log().entries()[0].hex, "01 03 00 04 00 01 C5 CC");
  EXPECT_EQ(engine.log().entries()[0].meaning, "bad CRC, ignored");
}

TEST(SlaveIgnores, StrayBytesInFrontOfAFrameAnsweredOnceTheLineIsSilent) {
  SiteEngine engine;
  // FF 00 may begin an eleven-byte request, so the frame behind it waits for the silence.
  EXPECT_EQ(replyTo(engine, "FF 00 01 03 00 04 00 01 C5 CB", SimTime{0}), "");
  // Ten bytes have arrived, one short of eleven. The silence rules out the longer request, so
  // expire can return a reply, which has to be sent like one from receive.
  EXPECT_EQ(hexText(engine.expire(SimTime{50})), "01 03 02 00 01 79 84");
  ASSERT_EQ(engine.log().entries().size(), 3U);
  EXPECT_EQ(engine.log().entries()[0].hex, "FF 00");
  EXPECT_EQ(engine.log().entries()[0].meaning, "incomplete frame, ignored");
}

TEST(SlaveStream, FrameArrivingByteByByte) {
  SiteEngine engine;
  const auto request = bytesOf(kPollRequest);
  std::vector<std::uint8_t> replies;
  for (std::size_t i = 0; i < request.size(); ++i) {
    // The eleven bytes take 100 ms in all, twice the silence, but the gaps are only 10 ms: each
    // byte starts the wait afresh.
    const auto reply = engine.receive(std::span(request).subspan(i, 1), SimTime{static_cast<long>(i) * 10});
    replies.insert(replies.end(), reply.begin(), reply.end());
    if (i + 1 < request.size()) {
      // This includes the eighth byte, where a standard read would be complete but the CRC does
      // not match.
      EXPECT_TRUE(reply.empty()) << "after byte " << i;
    }
  }
  EXPECT_EQ(hexText(replies), "01 03 02 00 01 79 84");
}

TEST(SlaveStream, ConcatenatedFramesAnsweredInOrder) {
  SiteEngine engine;
  engine.slave().presentCard("16324739");
  // Frames of 11, 11, 8 and 11 bytes arrive in one call, so their bounds must be found from the
  // bytes alone. The replies come back joined in the same order.
  const std::string stream = std::string(kPollRequest) + " " + kCardRead + " 01 03 00 04 00 01 C5 CB " + kCoil1On;
  EXPECT_EQ(replyTo(engine, stream.c_str()),
            "01 03 02 00 00 B8 44 01 03 04 00 A3 F7 27 0C 3B 01 03 02 00 00 B8 44 01 0F 00 01 00 01 C5 CB");
  EXPECT_TRUE(engine.slave().coil(1));
}

TEST(SlaveStream, FrameSplitAcrossReadsWithinTheSilence) {
  SiteEngine engine;
  EXPECT_EQ(replyTo(engine, "01 0F 00 01 00 01", SimTime{0}), "");
  // The rest comes 49 ms after the first part, one less than the silence, so both still form one
  // frame.
  EXPECT_EQ(replyTo(engine, "02 FF 00 A7 3D", SimTime{49}), "01 0F 00 01 00 01 C5 CB");
}

TEST(SlaveStream, StalePartDroppedAfterSilenceThenNextFrameAnswered) {
  SiteEngine engine;
  EXPECT_EQ(replyTo(engine, "01 03 00 04 00", SimTime{0}), "");
  // At exactly 50 ms receive itself drops the old part before it takes the new bytes; no call of
  // expire is needed in between.
  EXPECT_EQ(replyTo(engine, kPollRequest, SimTime{50}), "01 03 02 00 01 79 84");
  ASSERT_EQ(engine.log().entries().size(), 3U);
  EXPECT_EQ(engine.log().entries()[0].hex, "01 03 00 04 00");
  EXPECT_EQ(engine.log().entries()[0].meaning, "incomplete frame, ignored");
}

}  // namespace
}  // namespace quellarn::sim
