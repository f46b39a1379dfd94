/*
 * Adds the kernel and user times of the current process, each cut to whole milliseconds before the
 * sum.
 */
#include <windows.h>

#include <cstdint>

#include "support/process_cpu_time.h"

namespace quellarn::testing {
namespace {

// FILETIME counts in 100 ns.
std::chrono::milliseconds millisecondsOf(const FILETIME& time) {
  const std::uint64_t ticks = (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
  // 10,000 ticks make a millisecond, so 25,000 ticks give 2.
  return std::chrono::milliseconds(ticks / 10000);
}

}  // namespace

std::chrono::milliseconds processCpuTime() {
  // GetProcessTimes fills four values; only the last two enter the sum.
  FILETIME created{};
  FILETIME ended{};
  FILETIME kernel{};
  FILETIME user{};
  ::GetProcessTimes(::GetCurrentProcess(), &created, &ended, &kernel, &user);
  return millisecondsOf(kernel) + millisecondsOf(user);
}

}  // namespace quellarn::testing
