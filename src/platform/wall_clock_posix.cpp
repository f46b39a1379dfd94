#include <ctime>

#include "platform/wall_clock.h"

namespace quellarn {
namespace {

std::tm localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

LocalTime LocalWallClock::timeOfDay() {
  const std::tm local = localNow();
  return {local.tm_hour, local.tm_min, local.tm_sec};
}

LocalDate LocalWallClock::today() {
  const std::tm local = localNow();
  return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

}  // namespace quellarn
