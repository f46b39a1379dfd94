#pragma once
#include <string>

#include "platform/wall_clock.h"

namespace quellarn {

// 24-hour clock, the hour without a leading zero: "9:05:07", "14:05:09".
std::string timeText(const LocalTime& time);

// Two blanks, day and month without leading zeros, a four-digit year, one blank: "  20/4/2012 ".
std::string dateText(const LocalDate& date);

}  // namespace quellarn
