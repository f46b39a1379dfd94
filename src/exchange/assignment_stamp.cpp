/*
 * Formats times and dates as text, zero-padding just the parts that have a fixed width.
 */
#include "exchange/assignment_stamp.h"

namespace quellarn {
namespace {

std::string padded(int value, std::size_t digits) {
  std::string text = std::to_string(value);
  // The check keeps the unsigned subtraction from wrapping: 5 becomes "05", while 123 stays whole.
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

}  // namespace

std::string timeText(const LocalTime& time) {
  return std::to_string(time.hour) + ":" + padded(time.minute, 2) + ":" + padded(time.second, 2);
}

std::string dateText(const LocalDate& date) {
  return "  " + std::to_string(date.day) + "/" + std::to_string(date.month) + "/" + padded(date.year, 4) + " ";
}

}  // namespace quellarn
