#include "platform/conversions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "platform/errors.h"

namespace quellarn {
namespace {

TEST(StrToInt, ReadsDecimalAndHexadecimal) {
  struct Row {
    std::string_view text;
    std::int32_t value;
  };
  static constexpr Row kRows[] = {
      {"0", 0},
      {"255", 255},
      {"0004", 4},
      {"   7", 7},
      {"+5", 5},
      {"-1", -1},
      {"  -12", -12},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$10", 16},
      {"$ff", 255},
      {"$Ff", 255},
      {"0x1A", 26},
      {"0X1a", 26},
      {"x1A", 26},
      {"X10", 16},
      {"-$10", -16},
      {" $7FFFFFFF", 2147483647},
      {"$80000000", INT32_MIN},
      {"$FFFFFFFF", -1},
      {"00000000000000000009", 9},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(StrToInt(row.text), row.value);
  }
}

TEST(StrToInt, RejectsWithTheToolkitsMessage) {
  static constexpr std::string_view kRejected[] = {
      "",            // empty
      " ",           // blanks only
      "-",           // a lone sign
      "$",           // a lone hexadecimal mark
      "0x",          // a mark without digits
      "abc",         // letters
      "1 ",          // a trailing blank
      "1 2",         // a blank inside
      "- 5",         // a blank after the sign
      "$-1",         // a sign after the mark
      "$ 1",         // a blank after the mark
      "1$",          // the mark behind the digits
      "12a",         // a hexadecimal digit in a decimal number
      "$G0",         // no hexadecimal digit
      "2147483648",  // one past the largest decimal
      "-2147483649",  // one past the smallest
      "99999999999",
      "$100000000",  // more than 32 bits
  };
  for (std::string_view text : kRejected) {
    SCOPED_TRACE(text);
    try {
      StrToInt(text);
      ADD_FAILURE() << "accepted";
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.what(), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}

TEST(IntToHex, UpperCasePaddedAndWiderWhenNeeded) {
  struct Row {
    std::int32_t value;
    int digits;
    std::string_view hex;
  };
  static constexpr Row kRows[] = {
      {0, 2, "00"},     {0, 4, "0000"},    {0, 0, "0"},      {15, 2, "0F"},          {255, 2, "FF"},
      {256, 2, "100"},  {300, 4, "012C"},  {65535, 4, "FFFF"}, {65536, 4, "10000"},  {0xABCDEF, 2, "ABCDEF"},
      {-1, 2, "FFFFFFFF"}, {-1, 10, "00FFFFFFFF"}, {INT32_MIN, 4, "80000000"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(::testing::Message() << row.value << " in " << row.digits);
    EXPECT_EQ(IntToHex(row.value, row.digits), row.hex);
  }
}

TEST(Atol32, ReadsLikeTheCLibrary) {
  struct Row {
    std::string_view text;
    std::int32_t value;
  };
  static constexpr Row kRows[] = {
      {"", 0},
      {"abc", 0},
      {"12abc", 12},
      {"12 34", 12},
      {" \t\n\v\f\r42", 42},
      {"007", 7},
      {"+7", 7},
      {"-5", -5},
      {"- 5", 0},
      {"+-5", 0},
      {"0x10", 0},
      {"$10", 0},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"99999999999999999999", 2147483647},
      {"-2147483648", INT32_MIN},
      {"-2147483649", INT32_MIN},
      {"-99999999999999999999", INT32_MIN},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(atol32(row.text), row.value);
  }
}

}  // namespace
}  // namespace quellarn
