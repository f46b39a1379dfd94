/*
 * Checks the two steps from text to line: HexTextToInt turns a piece of the request text into a
 * number or throws, and requestFrame appends the CRC to the nine request bytes.
 */
#include "modbus/request_frame.h"

#include <gtest/gtest.h>

#include <string_view>

#include "platform/errors.h"
#include "support/hex_dump.h"

namespace quellarn {
namespace {

// A piece may bring its own $ mark, so "$F" is read as 15.
TEST(HexTextToInt, OneOrTwoHexadecimalDigitsOfEitherCase) {
  struct Row {
    std::string_view piece;
    std::int32_t value;
  };
  static constexpr Row kRows[] = {
      {"00", 0}, {"0A", 10}, {"10", 16}, {"7", 7}, {"ff", 255}, {"FF", 255}, {"fF", 255}, {"$1", 1}, {"$F", 15},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.piece);
    EXPECT_EQ(HexTextToInt(row.piece), row.value);
  }
}

// The message shows the text as it was converted: a $ is put in front unless the piece already
// contains one, so "G1" is reported as '$G1' but "1$" as '1$'.
TEST(HexTextToInt, RejectsNamingThePieceWithItsMark) {
  struct Row {
    std::string_view piece;
    std::string_view message;
  };
  static constexpr Row kRows[] = {
      {"", "'$' is not a valid integer value"},
      {"$", "'$' is not a valid integer value"},
      {" ", "'$ ' is not a valid integer value"},
      {" 1", "'$ 1' is not a valid integer value"},
      {"-1", "'$-1' is not a valid integer value"},
      {"+1", "'$+1' is not a valid integer value"},
      {"G1", "'$G1' is not a valid integer value"},
      {"1$", "'1$' is not a valid integer value"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.piece);
    try {
      HexTextToInt(row.piece);
      // Reached only when nothing was thrown, so an accepted piece cannot pass unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.what(), row.message);
    }
  }
}

// For nine zero bytes the CRC is F00A, so the frame ends in 0A F0.
TEST(RequestFrame, NineBytesAndTheirCrcLowByteFirst) {
  struct Row {
    const char* name;
    RequestBytes bytes;
    std::string_view frame;
  };
  static const Row kRows[] = {
      {"all zero", {0, 0, 0, 0, 0, 0, 0, 0, 0}, "00 00 00 00 00 00 00 00 00 0A F0"},
      {"poll request", {1, 3, 0, 4, 0, 1, 0, 0, 0}, "01 03 00 04 00 01 00 00 00 47 0D"},
      {"card-number read", {1, 3, 0, 2, 0, 2, 0, 0, 0}, "01 03 00 02 00 02 00 00 00 47 2F"},
      {"coil 1 on", {1, 15, 0, 1, 0, 1, 2, 255, 0}, "01 0F 00 01 00 01 02 FF 00 A7 3D"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(hexDump(requestFrame(row.bytes)), row.frame);
  }
}

}  // namespace
}  // namespace quellarn
