#pragma once
#include <functional>
#include <utility>

#include "platform/wall_clock.h"

namespace quellarn {

// A wall clock that only a test moves.
class ManualWallClock final : public WallClock {
 public:
  enum class Reading { TimeOfDay, Date };
  using AfterReading = std::function<void(Reading)>;

  ManualWallClock(LocalTime time, LocalDate date) : time_(time), date_(date) {}

  void set(LocalTime time, LocalDate date, int millisecond = 0) {
    time_ = time;
    date_ = date;
    millisecond_ = millisecond;
  }
  // Runs after each reading, so that a test can move the clock between two of them.
  void afterEachReading(AfterReading hook) { afterReading_ = std::move(hook); }

  LocalTime timeOfDay() override;
  LocalDate today() override;
  // Its local time is taken for UTC as well. Not a reading: the hook does not run.
  WallStamp stamp() override;

 private:
  LocalTime time_;
  LocalDate date_;
  int millisecond_ = 0;
  AfterReading afterReading_;
};

}  // namespace quellarn
