/*
 * Checks receiveLogPieces, which turns a received byte into the texts appended to the receive log,
 * in order. The rows show decimal digits padded to two places, then a space as a piece of its own.
 * How the text is split counts as much as the joined result: 7 comes as "0" and "7", while 0 comes
 * as a single "00" and 10 as a single "10".
 */
#include "serial/receive_log.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quellarn {
namespace {

struct PiecesCase {
  const char* name;
  std::uint8_t byte;
  std::vector<std::string> pieces;
};

void PrintTo(const PiecesCase& c, std::ostream* out) { *out << c.name; }

class ReceiveLogPieces : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(ReceiveLogPieces, AsTheRecognizerCountsThem) { EXPECT_EQ(receiveLogPieces(GetParam().byte), GetParam().pieces); }

INSTANTIATE_TEST_SUITE_P(Bytes, ReceiveLogPieces,
                         ::testing::Values(PiecesCase{"Zero", 0, {"00", " "}}, PiecesCase{"One", 1, {"0", "1", " "}},
                                           PiecesCase{"Seven", 7, {"0", "7", " "}},
                                           PiecesCase{"Nine", 9, {"0", "9", " "}}, PiecesCase{"Ten", 10, {"10", " "}},
                                           PiecesCase{"NinetyNine", 99, {"99", " "}},
                                           PiecesCase{"Hundred", 100, {"100", " "}},
                                           PiecesCase{"HighBitSet", 128, {"128", " "}},
                                           PiecesCase{"Largest", 255, {"255", " "}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReceiveLog, BytesFollowOneAnotherOnOneLine) {
  std::string log;
  int appends = 0;
  for (std::uint8_t byte : {1, 3, 2, 0, 10, 255}) {
    for (const std::string& piece : receiveLogPieces(byte)) {
      log += piece;
      ++appends;
    }
  }
  EXPECT_EQ(log, "01 03 02 00 10 255 ");
  // 1, 3 and 2 take three pieces each and 0, 10 and 255 take two each: 9 + 6 = 15.
  EXPECT_EQ(appends, 15);
}

}  // namespace
}  // namespace quellarn
