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

  void set(LocalTime time, LocalDate date) {
    time_ = time;
    date_ = date;
  }
  // Runs after each reading, so that a test can move the clock between two of them.
  void afterEachReading(AfterReading hook) { afterReading_ = std::move(hook); }

  LocalTime timeOfDay() override;
  LocalDate today() override;

 private:
  LocalTime time_;
  LocalDate date_;
  AfterReading afterReading_;
};

}  // namespace quellarn
