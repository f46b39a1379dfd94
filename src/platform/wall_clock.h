#pragma once
#include <functional>

namespace quellarn {

struct LocalTime {
  int hour = 0;  // 0..23
  int minute = 0;
  int second = 0;
};

struct LocalDate {
  int day = 1;    // 1..31
  int month = 1;  // 1..12
  int year = 1970;
};

// The local time of day and date, for the stamps of recorded assignments. The two are separate readings: whoever needs
// both decides which comes first.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual LocalTime timeOfDay() = 0;
  virtual LocalDate today() = 0;
};

// The machine's local time zone.
class LocalWallClock final : public WallClock {
 public:
  LocalTime timeOfDay() override;
  LocalDate today() override;
};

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
