/*
 * Cuts text out of the log by position.
 */
#include "modbus/log_positions.h"

namespace quellarn {

std::string_view logCharacters(std::string_view log, std::size_t first, std::size_t last) {
  if (first > log.size()) return {};
  return log.substr(first - 1, last - first + 1);
}

// Skips positions 16 and 20, the blanks after three-digit bytes: "123 145 67" from position 13
// gives "12314567".
std::string cardNumberText(std::string_view log) {
  std::string text(logCharacters(log, 13, 15));
  text += logCharacters(log, 17, 19);
  text += logCharacters(log, 21, 22);
  return text;
}

}  // namespace quellarn
