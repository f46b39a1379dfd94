/*
 * Compares the codec between CP1250 and UTF-8 with iconv, byte by byte one way and over the Basic
 * Multilingual Plane the other. Iconv wraps a converter and returns nothing for input it rejects,
 * where the tests expect the codec's own substitutes: U+FFFD when decoding, a question mark when
 * encoding. Fixed texts and malformed UTF-8 follow, with the expected bytes written out.
 */
#include "platform/cp1250.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

#include "support/hex_dump.h"

namespace quellarn {
namespace {

// The C library's converter between two encodings: the reference the codec must agree with.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    // A failed iconv_open gives the descriptor -1, which must not be closed.
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  // A copy would close the same descriptor a second time.
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  bool ready() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The whole text converted, or nothing when the converter rejects any of it.
  std::optional<std::string> operator()(std::string_view text) {
    // Puts the converter back in its initial state, so that a text rejected earlier can't affect
    // this one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string in(text);
    // Four bytes for each input byte are room enough in both directions used here; a full buffer
    // would look like a rejection.
    std::string out(4 * text.size() + 4, '\0');
    char* inPos = in.data();
    std::size_t inLeft = in.size();
    char* outPos = out.data();
    std::size_t outLeft = out.size();
    if (iconv(cd_, &inPos, &inLeft, &outPos, &outLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
  }

 private:
  iconv_t cd_;
};

// Encodes one code point without the codec under test: U+010D gives 0xC0 | 4 and 0x80 | 0x0D, the
// bytes C4 8D.
std::string utf8Of(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

TEST(Cp1250, EveryByteDecodesAsTheCLibraryDoes) {
  Iconv toUtf8("UTF-8", "CP1250");
  ASSERT_TRUE(toUtf8.ready());
  int undefined = 0;
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(::testing::Message() << "byte 0x" << std::hex << b);
    const std::string byte(1, static_cast<char>(b));
    const std::optional<std::string> reference = toUtf8(byte);
    if (reference) {
      EXPECT_EQ(utf8FromCp1250(byte), *reference);
      EXPECT_EQ(cp1250(*reference), byte);
      EXPECT_EQ(utf8Of(unicodeOfCp1250(static_cast<unsigned char>(b))), *reference);
    } else {
      ++undefined;
      // These three bytes are U+FFFD in UTF-8, while unicodeOfCp1250 gives 0 for the same byte.
      EXPECT_EQ(utf8FromCp1250(byte), "\xEF\xBF\xBD");
      EXPECT_EQ(unicodeOfCp1250(static_cast<unsigned char>(b)), 0U);
    }
  }
  // Without this count, a reference that rejected more bytes than expected would go unnoticed.
  EXPECT_EQ(undefined, 5);
}

TEST(Cp1250, EveryCharacterEncodesAsTheCLibraryDoesOrAsQuestionMark) {
  Iconv fromUtf8("CP1250", "UTF-8");
  ASSERT_TRUE(fromUtf8.ready());
  for (char32_t cp = 0; cp < 0x10000; ++cp) {
    if (cp >= 0xD800 && cp < 0xE000) continue;  // surrogates are no characters
    SCOPED_TRACE(::testing::Message() << "U+" << std::hex << static_cast<unsigned>(cp));
    const std::string text = utf8Of(cp);
    EXPECT_EQ(cp1250(text), fromUtf8(text).value_or("?"));
  }
  // Beyond the loop's range, four bytes of UTF-8 still give a single question mark.
  EXPECT_EQ(cp1250(utf8Of(0x1F600)), "?");
}

TEST(Cp1250, TextsOfTheWindow) {
  EXPECT_EQ(cp1250("Ukončit"), "Ukon\xE8it");
  EXPECT_EQ(cp1250("Nastavení portu"), "Nastaven\xED portu");
  EXPECT_EQ(utf8FromCp1250("Poslat jako \xE8\xEDslo"), "Poslat jako číslo");
  // The d is written \x64 because a plain d after \xE1 would be read as a further hexadecimal
  // digit.
  EXPECT_EQ(cp1250("Žádná"), "\x8E\xE1\x64n\xE1");
}

TEST(Cp1250, MalformedUtf8BecomesQuestionMarks) {
  struct Row {
    std::string_view utf8;
    std::string_view cp1250;
  };
  static constexpr Row kRows[] = {
      {"\xC3", "?"},                   // a lead byte at the end
      {"\xC3Z", "?Z"},                 // a lead byte without its continuation
      {"\x80Z", "?Z"},                 // a stray continuation byte
      {"\xFF", "?"},                   // never in UTF-8
      {"\xE2\x82", "?"},               // a cut three-byte sequence
      {"Z\xE2\x82\xACZ", "Z\x80Z"},    // the euro sign between letters
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(hexDump(row.utf8));
    EXPECT_EQ(cp1250(row.utf8), row.cp1250);
  }
}

}  // namespace
}  // namespace quellarn
