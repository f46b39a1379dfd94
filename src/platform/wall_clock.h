#pragma once
#include <chrono>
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

// One moment to the millisecond, read once: in UTC for what other programs read, and as the local time of day that
// the window shows.
struct WallStamp {
  std::chrono::sys_time<std::chrono::milliseconds> utc;
  LocalTime local;
  int millisecond = 0;  // 0..999, the same in both
};

// The local time of day and date, for the stamps of recorded assignments. The two are separate readings: whoever needs
// both decides which comes first.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual LocalTime timeOfDay() = 0;
  virtual LocalDate today() = 0;
  // Now, to the millisecond, for the line's traffic.
  virtual WallStamp stamp() = 0;
};

// The machine's local time zone.
class LocalWallClock final : public WallClock {
 public:
  LocalTime timeOfDay() override;
  LocalDate today() override;
  WallStamp stamp() override;
};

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
