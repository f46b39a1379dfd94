/*
 * Answers date and time readings from stored fields, and gives a stamp that joins both with the
 * milliseconds.
 */
#include "support/manual_wall_clock.h"

#include <chrono>

namespace quellarn {

LocalTime ManualWallClock::timeOfDay() {
  // Copied before the hook runs: a hook that calls set() changes the next reading, not this one.
  const LocalTime read = time_;
  if (afterReading_) afterReading_(Reading::TimeOfDay);
  return read;
}

LocalDate ManualWallClock::today() {
  const LocalDate read = date_;
  if (afterReading_) afterReading_(Reading::Date);
  return read;
}

WallStamp ManualWallClock::stamp() {
  using namespace std::chrono;
  const sys_days day = year(date_.year) / month(static_cast<unsigned>(date_.month)) / static_cast<unsigned>(date_.day);
  const sys_time<milliseconds> utc =
      day + hours(time_.hour) + minutes(time_.minute) + seconds(time_.second) + milliseconds(millisecond_);
  return {utc, time_, millisecond_};
}

}  // namespace quellarn
