/*
 * Compares the JSON text made by jsonString and JsonObject with the exact text expected, then
 * passes it to isJsonValue as a second opinion that does not depend on the expected text. The
 * string cases stand in a table that one parameterised test walks through, while the object test
 * chains numbers, nulls and nested objects into a single object. The last test turns the checker
 * on itself.
 */
#include "traffic/json_object.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/json_check.h"

namespace quellarn {
namespace {

using namespace std::string_view_literals;
using testing::isJsonValue;

struct StringCase {
  const char* name;
  std::string_view text;
  std::string_view json;
};

// gtest finds this by argument-dependent lookup and names the case in a failure; otherwise it
// would dump the struct's raw bytes.
void PrintTo(const StringCase& c, std::ostream* out) { *out << c.name; }

class JsonStringOf : public ::testing::TestWithParam<StringCase> {};

TEST_P(JsonStringOf, IsEscapedAndStaysValid) {
  const StringCase& c = GetParam();
  const std::string json = jsonString(c.text);
  EXPECT_EQ(json, c.json);
  EXPECT_TRUE(isJsonValue(json)) << json;
}

// Bytes that are not UTF-8 are replaced one at a time by U+FFFD (EF BF BD): the surrogate ED A0 80
// gives three of them, and the cut-off E2 82 gives two, while the quote after it survives and is
// escaped. A text with a zero byte needs the sv suffix, since a plain literal turned into a
// string_view ends at the first zero and "a\0b" would arrive as "a".
const StringCase kStringCases[] = {
    {"PlainText", "dotaz", R"("dotaz")"},
    {"Empty", "", R"("")"},
    {"QuoteAndBackslash", R"(a"b\c)", R"("a\"b\\c")"},
    {"LineEndsAndTab", "a\r\nb\tc", R"("a\r\nb\tc")"},
    {"OtherControlCharacters", "\x01\x1f\x08\x0c"sv, R"("\u0001\u001f\u0008\u000c")"},
    {"ZeroByte", "a\0b"sv, R"("a\u0000b")"},
    {"DeleteAndSlashStayAsTheyAre", "\x7f/", "\"\x7f/\""},
    {"CzechLetters", "CRC chybn\xC3\xBD, \xC4\x8Dte\xC4\x8Dka", "\"CRC chybn\xC3\xBD, \xC4\x8Dte\xC4\x8Dka\""},
    {"FourByteSequence", "\xF0\x9F\x94\x8C", "\"\xF0\x9F\x94\x8C\""},
    {"LoneContinuationByte", "a\x80z", "\"a\xEF\xBF\xBDz\""},
    {"CodePage1250ByteIsNoUtf8", "chybn\xFD", "\"chybn\xEF\xBF\xBD\""},
    {"TruncatedSequenceAtTheEnd", "a\xC4", "\"a\xEF\xBF\xBD\""},
    {"TruncatedSequenceBeforeAQuote", "\xE2\x82\"", "\"\xEF\xBF\xBD\xEF\xBF\xBD\\\"\""},
    {"OverlongSlash", "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
    {"Surrogate", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    {"PastTheLastCodePoint", "\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
};

// gtest takes the case name as part of the test's name, so names in the table must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Texts, JsonStringOf, ::testing::ValuesIn(kStringCases),
                         [](const ::testing::TestParamInfo<StringCase>& info) { return info.param.name; });

TEST(JsonObject, MembersInOrderWithNullsAndNesting) {
  const JsonObject inner = JsonObject().number("coil", 13).boolean("on", false);
  // The count is 2^64 - 1, which a detour through a signed integer or a double would change. The
  // optional bytes must come out as digits, not as characters.
  const std::string json = JsonObject()
                               .text("state", "open")
                               .number("count", 18446744073709551615u)
                               .numberOrNull("slave", std::optional<std::uint8_t>(1))
                               .numberOrNull("function", std::optional<std::uint8_t>())
                               .textOrNull("since", std::nullopt)
                               .object("last", inner)
                               .objectOrNull("none", std::nullopt)
                               .object("empty", JsonObject())
                               .str();
  EXPECT_EQ(json,
            R"({"state":"open","count":18446744073709551615,"slave":1,"function":null,"since":null,)"
            R"("last":{"coil":13,"on":false},"none":null,"empty":{}})");
  EXPECT_TRUE(isJsonValue(json));
}

// The tests' own checker must refuse what is not JSON, or every check on the files would pass.
TEST(JsonCheck, RefusesWhatIsNotJson) {
  // The empty text and the second value after a complete one are refused too, so the checker has
  // to consume exactly one value.
  for (const std::string_view text :
       {"{"sv, R"({"a":1,})"sv, R"({"a" 1})"sv, R"({a:1})"sv, "[1 2]"sv, "01"sv, "1."sv, "\"a\nb\""sv, R"("\x")"sv,
        "\"\xC0\xAF\""sv, "\"\xED\xA0\x80\""sv, "\"\xFD\""sv, "{} {}"sv, "tru"sv, ""sv}) {
    EXPECT_FALSE(isJsonValue(text)) << text;
  }
  for (const std::string_view text : {R"({"a":[1,-2.5e3,true,null,{}],"b":"\u00e9\n"})"sv, " 0 "sv, "[]"sv}) {
    EXPECT_TRUE(isJsonValue(text)) << text;
  }
}

}  // namespace
}  // namespace quellarn
