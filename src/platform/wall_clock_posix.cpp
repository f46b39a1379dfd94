/*
 * Breaks the system clock down into local time with localtime_r, which fills the caller's own
 * struct instead of a shared static one.
 */
#include <chrono>
#include <ctime>

#include "platform/wall_clock.h"

namespace quellarn {
namespace {

std::tm localAt(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  return local;
}

std::tm localNow() { return localAt(std::time(nullptr)); }

}  // namespace

LocalTime LocalWallClock::timeOfDay() {
  const std::tm local = localNow();
  return {local.tm_hour, local.tm_min, local.tm_sec};
}

LocalDate LocalWallClock::today() {
  const std::tm local = localNow();
  // tm_mon counts from 0 and tm_year from 1900, so 0 and 125 become month 1 of 2025.
  return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

WallStamp LocalWallClock::stamp() {
  using namespace std::chrono;
  const sys_time<milliseconds> now = floor<milliseconds>(system_clock::now());
  // Derived from the same reading as the UTC value, so the two cannot straddle a second.
  const std::tm local = localAt(system_clock::to_time_t(floor<seconds>(now)));
  return {now, {local.tm_hour, local.tm_min, local.tm_sec}, static_cast<int>((now.time_since_epoch() % 1000).count())};
}

}  // namespace quellarn
