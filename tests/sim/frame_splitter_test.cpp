/*
 * Checks how a byte stream is cut into requests when a frame may have the standard length or the
 * master's fixed eleven bytes. The tests push bytes with explicit times and look at the pieces and
 * the deadline, so silence is tested without real waiting. A CRC that holds decides between the
 * lengths, and expire gives up an unfinished piece.
 */
#include "sim/frame_splitter.h"

#include <gtest/gtest.h>

#include "hex_bytes.h"

namespace quellarn::sim {
namespace {

using testing::bytesOf;
using Kind = StreamPiece::Kind;

TEST(RequestLengths, MastersElevenBytesBesideTheStandardLength) {
  struct Case {
    const char* start;
    std::vector<std::size_t> lengths;
  };
  // For function 0F the standard length is 7 bytes up to the byte count, the data and 2 of CRC: a
  // count of 1 gives 10, 4 gives 13, and 2 gives 11, which merges with the master's length.
  const Case cases[] = {
      {"", {11}},                          // nothing to tell yet
      {"01 03", {8, 11}},                  // read holding registers
      {"01 05", {8, 11}},                  // write single coil
      {"01 0F 00 01 00 01", {11}},         // byte count not yet there
      {"01 0F 00 01 00 01 02", {11}},      // the master's coil command is also a standard frame
      {"01 0F 00 02 00 03 01", {10, 11}},  // standard, one data byte
      {"01 0F 00 01 00 10 04", {11, 13}},
      {"01 41", {11}},  // unknown function: only the master's own form
  };
  for (const Case& c : cases) EXPECT_EQ(requestLengths(bytesOf(c.start)), c.lengths) << c.start;
}

TEST(FrameSplitter, CutsTheStandardLengthBeforeTheMastersWhenItsCrcHolds) {
  FrameSplitter splitter(SimTime{50});
  const auto pieces = splitter.push(bytesOf("01 0F 00 02 00 03 01 05 36 94"), SimTime{0});
  ASSERT_EQ(pieces.size(), 1U);
  EXPECT_EQ(pieces[0].kind, Kind::Frame);
  EXPECT_EQ(pieces[0].bytes.size(), 10U);
  EXPECT_EQ(splitter.deadline(), std::nullopt);
}

TEST(FrameSplitter, WaitsForTheMastersLengthWhileTheShortOneFails) {
  FrameSplitter splitter(SimTime{50});
  EXPECT_TRUE(splitter.push(bytesOf("01 03 00 04 00 01 00 00"), SimTime{0}).empty());
  // Eight bytes are a full standard read, but their CRC fails, so they are kept for the longer
  // form.
  EXPECT_EQ(splitter.deadline(), SimTime{50});
  const auto pieces = splitter.push(bytesOf("00 47 0D"), SimTime{1});
  ASSERT_EQ(pieces.size(), 1U);
  EXPECT_EQ(pieces[0].bytes.size(), 11U);
}

TEST(FrameSplitter, SilenceCountsFromTheLastByte) {
  FrameSplitter splitter(SimTime{50});
  splitter.push(bytesOf("01 03"), SimTime{0});
  splitter.push(bytesOf("00"), SimTime{40});
  // The last byte came at 40, so the 50 ms of silence end at 90, not at 89.
  EXPECT_TRUE(splitter.expire(SimTime{89}).empty());
  const auto pieces = splitter.expire(SimTime{90});
  ASSERT_EQ(pieces.size(), 1U);
  EXPECT_EQ(pieces[0].kind, Kind::Incomplete);
  EXPECT_EQ(pieces[0].bytes, bytesOf("01 03 00"));
}

TEST(FrameSplitter, EndlessGarbageIsDroppedInFrontOfTheLongestRequest) {
  FrameSplitter splitter(SimTime{50});
  const std::vector<std::uint8_t> garbage(300, 0x55);
  const auto pieces = splitter.push(garbage, SimTime{0});
  ASSERT_EQ(pieces.size(), 1U);
  EXPECT_EQ(pieces[0].kind, Kind::BadCrc);
  // The newest 264 bytes are held back, since a request of 7 + 255 + 2 bytes could still begin
  // there; the 36 before them are given out.
  EXPECT_EQ(pieces[0].bytes.size(), 300U - 264U);
}

}  // namespace
}  // namespace quellarn::sim
