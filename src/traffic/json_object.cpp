/*
 * Builds JSON text by appending to one string. Each adding method of JsonObject goes through
 * name(), which writes a comma, the quoted name and a colon, and then appends the value, so
 * members_ starts with a comma as soon as it holds anything. str() works on a copy, so an object
 * can be read and then extended. Names and texts pass through jsonString(), which checks the UTF-8
 * sequence by sequence and escapes what JSON does not allow inside quotes.
 */
#include "traffic/json_object.h"

#include <array>

namespace quellarn {
namespace {

// U+FFFD, the replacement character, as its three UTF-8 bytes.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0: no overlong form, no surrogate, nothing
// past U+10FFFF.
std::size_t sequenceLength(std::string_view text) {
  // Where char is signed, bytes from 0x80 up would be negative and fail the range checks below.
  // The caller must pass a text that is not empty, as byte(0) is read without a check.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;  // the range of the second byte
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // The second byte decides the edge cases: after 0xE0 anything below 0xA0 would be overlong,
    // after 0xED anything above 0x9F would be a surrogate.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The size is tested first, so a sequence cut off at the end of the text is refused before a
  // byte past the end is read.
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

void appendEscaped(std::string& out, char c) {
  constexpr std::array<char, 16> kHexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  switch (c) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  const auto code = static_cast<unsigned char>(c);
  if (code >= 0x20) {
    out += c;
    return;
  }
  out += "\\u00";
  out += kHexDigits[code >> 4];
  out += kHexDigits[code & 0x0F];
}

}  // namespace

std::string jsonString(std::string_view utf8) {
  std::string out = "\"";
  out.reserve(utf8.size() + 2);
  while (!utf8.empty()) {
    const std::size_t length = sequenceLength(utf8);
    if (length == 0) {
      out += kReplacement;
      // Only one byte is skipped, so that good text right after a broken sequence survives: E2 82
      // 41 gives two replacement characters and then "A".
      utf8.remove_prefix(1);
    } else if (length == 1) {
      appendEscaped(out, utf8.front());
      utf8.remove_prefix(1);
    } else {
      out += utf8.substr(0, length);
      utf8.remove_prefix(length);
    }
  }
  out += '"';
  return out;
}

std::string JsonObject::str() const {
  // Without members there is no leading comma to overwrite below.
  if (members_.empty()) return "{}";
  std::string text = members_;
  text.front() = '{';  // in place of the first member's comma
  text += '}';
  return text;
}

void JsonObject::name(std::string_view name) {
  members_ += ',';
  members_ += jsonString(name);
  members_ += ':';
}

JsonObject& JsonObject::text(std::string_view name, std::string_view utf8) {
  this->name(name);
  members_ += jsonString(utf8);
  return *this;
}

JsonObject& JsonObject::number(std::string_view name, std::uint64_t value) {
  this->name(name);
  members_ += std::to_string(value);
  return *this;
}

JsonObject& JsonObject::boolean(std::string_view name, bool value) {
  this->name(name);
  members_ += value ? "true" : "false";
  return *this;
}

JsonObject& JsonObject::null(std::string_view name) {
  this->name(name);
  members_ += "null";
  return *this;
}

JsonObject& JsonObject::object(std::string_view name, const JsonObject& value) {
  this->name(name);
  members_ += value.str();
  return *this;
}

JsonObject& JsonObject::textOrNull(std::string_view name, const std::optional<std::string>& utf8) {
  return utf8 ? text(name, *utf8) : null(name);
}

JsonObject& JsonObject::objectOrNull(std::string_view name, const std::optional<JsonObject>& value) {
  return value ? object(name, *value) : null(name);
}

}  // namespace quellarn
