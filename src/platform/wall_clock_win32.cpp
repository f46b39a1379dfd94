/*
 * Takes time of day and date from GetLocalTime, but builds the stamp from one system_clock reading
 * so that its UTC and local halves agree.
 */
#include <windows.h>

#include <chrono>
#include <ctime>

#include "platform/wall_clock.h"

namespace quellarn {
namespace {

SYSTEMTIME localNow() {
  SYSTEMTIME local{};
  ::GetLocalTime(&local);
  return local;
}

}  // namespace

LocalTime LocalWallClock::timeOfDay() {
  const SYSTEMTIME local = localNow();
  return {local.wHour, local.wMinute, local.wSecond};
}

LocalDate LocalWallClock::today() {
  const SYSTEMTIME local = localNow();
  // SYSTEMTIME already counts months from 1 and holds the full year, so nothing is added.
  return {local.wDay, local.wMonth, local.wYear};
}

WallStamp LocalWallClock::stamp() {
  using namespace std::chrono;
  const sys_time<milliseconds> now = floor<milliseconds>(system_clock::now());
  const std::time_t seconds = system_clock::to_time_t(floor<std::chrono::seconds>(now));
  std::tm local{};
  ::localtime_s(&local, &seconds);
  // The remainder is the millisecond within the second: 12345 ms since the epoch gives 345.
  return {now, {local.tm_hour, local.tm_min, local.tm_sec}, static_cast<int>((now.time_since_epoch() % 1000).count())};
}

}  // namespace quellarn
