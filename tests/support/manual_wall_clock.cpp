#include "support/manual_wall_clock.h"

namespace quellarn {

LocalTime ManualWallClock::timeOfDay() {
  const LocalTime read = time_;
  if (afterReading_) afterReading_(Reading::TimeOfDay);
  return read;
}

LocalDate ManualWallClock::today() {
  const LocalDate read = date_;
  if (afterReading_) afterReading_(Reading::Date);
  return read;
}

}  // namespace quellarn
