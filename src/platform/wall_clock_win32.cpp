#include <windows.h>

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
  return {local.wDay, local.wMonth, local.wYear};
}

}  // namespace quellarn
