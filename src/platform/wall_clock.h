#pragma once
#include <chrono>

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

}  // namespace quellarn
