/*
 * Checks JSON text without building values from it. isJsonValue() runs a JsonReader over the whole
 * text, and jsonLines() applies that to one line after another. In the reader, value() picks a
 * method by the first character, and members() calls value() again for nested values. They share
 * the position at_, which only moves forward; a false return ends the reading, so no method
 * restores it.
 */
#include "support/json_check.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

namespace quellarn::testing {
namespace {

// A recursive-descent reader that only says whether the text is well formed.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  bool wholeValue() {
    space();
    if (!value()) return false;
    space();
    // A value followed by more text, such as 1 2, is refused here.
    return at_ == text_.size();
  }

 private:
  bool value() {
    if (at_ >= text_.size()) return false;
    switch (text_[at_]) {
      case '{':
        return members('}', true);
      case '[':
        return members(']', false);
      case '"':
        return string();
      case 't':
        return word("true");
      case 'f':
        return word("false");
      case 'n':
        return word("null");
      default:
        // Also takes a character that starts no value: number() refuses it for want of a digit.
        return number();
    }
  }

  // An object's members or an array's elements, up to `close`.
  bool members(char close, bool named) {
    ++at_;
    space();
    // An empty object or array ends here. Past this point a comma must be followed by another
    // member, so [1,] fails in value().
    if (take(close)) return true;
    for (;;) {
      if (named) {
        space();
        if (at_ >= text_.size() || text_[at_] != '"' || !string()) return false;
        space();
        if (!take(':')) return false;
      }
      space();
      if (!value()) return false;
      space();
      if (take(close)) return true;
      if (!take(',')) return false;
    }
  }

  bool string() {
    ++at_;
    while (at_ < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return true;
      }
      // Raw control characters, line ends included, must be written as escapes.
      if (c < 0x20) return false;
      if (c == '\\') {
        if (!escape()) return false;
      } else if (c >= 0x80) {
        if (!utf8Sequence()) return false;
      } else {
        ++at_;
      }
    }
    return false;
  }

  bool escape() {
    ++at_;
    if (at_ >= text_.size()) return false;
    const char c = text_[at_++];
    if (c == 'u') {
      for (int i = 0; i < 4; ++i, ++at_) {
        if (at_ >= text_.size() || !std::isxdigit(static_cast<unsigned char>(text_[at_]))) return false;
      }
      return true;
    }
    // strchr() also finds the terminating zero, so a NUL after the backslash needs its own
    // refusal.
    return std::strchr("\"\\/bfnrt", c) != nullptr && c != '\0';
  }

  // The code point's value must need the sequence's length, and be no surrogate and no more than U+10FFFF.
  bool utf8Sequence() {
    const auto lead = static_cast<unsigned char>(text_[at_]);
    int length = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    // Checked before the loop, so that a sequence cut off by the end of the text is not read past
    // it.
    if (at_ + length > text_.size()) return false;
    for (int i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(text_[at_ + i]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Indexed by length, to refuse overlong forms: C0 80 decodes to 0, below 0x80. E2 82 AC gives
    // 0x20AC, above 0x800, and passes.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    at_ += length;
    return true;
  }

  bool number() {
    take('-');
    // After a leading 0 the integer part is over, so in 01 the 1 is left for the caller, which
    // refuses it.
    if (take('0')) {
      // no leading zeros
    } else if (!digits()) {
      return false;
    }
    if (take('.') && !digits()) return false;
    if (take('e') || take('E')) {
      if (!take('+')) take('-');
      if (!digits()) return false;
    }
    return true;
  }

  bool digits() {
    const std::size_t start = at_;
    while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
    return at_ > start;
  }

  bool word(std::string_view expected) {
    if (text_.substr(at_, expected.size()) != expected) return false;
    at_ += expected.size();
    return true;
  }

  bool take(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  void space() {
    while (at_ < text_.size() && std::strchr(" \t\r\n", text_[at_]) != nullptr && text_[at_] != '\0') ++at_;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

bool isJsonValue(std::string_view text) { return JsonReader(text).wholeValue(); }

std::vector<std::string> jsonLines(std::string_view text) {
  std::vector<std::string> lines;
  // EXPECT_TRUE records a failure without leaving, so a bad line is still returned with the rest.
  EXPECT_TRUE(text.empty() || text.back() == '\n') << "the last line has no line end: " << text;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    EXPECT_TRUE(!line.empty() && line.front() == '{' && isJsonValue(line)) << "line " << lines.size() + 1 << ": " << line;
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace quellarn::testing
