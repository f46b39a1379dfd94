#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quellarn {

// One assignment as the web application and the card lookup share it: fixed zero-terminated text fields, 57 bytes
// copied as one unit. The chain link of the table is kept apart from it, so a copy never carries a link.
struct AssignmentRecord {
  char worker[8] = {};  // the key
  char cubicle[8] = {};
  char line[8] = {};
  char workerCopy[8] = {};
  char stamp[24] = {};
  char flag = 0;
};
static_assert(sizeof(AssignmentRecord) == 57);

// Puts the leading characters of `text` that fit into `field` (up to its first zero byte), closes it with a zero
// byte and clears the rest; nothing lands past the field.
template <std::size_t N>
void setField(char (&field)[N], std::string_view text) {
  static_assert(N > 0);
  text = text.substr(0, std::min(text.find('\0'), N - 1));
  std::fill(std::copy(text.begin(), text.end(), field), field + N, '\0');
}

// The field's text: up to its first zero byte, never past the field.
template <std::size_t N>
std::string_view fieldText(const char (&field)[N]) {
  return {field, static_cast<std::size_t>(std::find(field, field + N, '\0') - field)};
}

// Worker, cubicle and line codes added, each read as atol reads it, with 32-bit wrap-around.
std::int32_t accessCodeOf(const AssignmentRecord& record);

}  // namespace quellarn
