#pragma once
#include <chrono>

namespace quellarn::sim {

// A point on a monotonic millisecond clock. The engine never reads a clock itself: callers pass the
// time in, so tests drive it with plain numbers.
using SimTime = std::chrono::milliseconds;

inline SimTime monotonicNow() {
  return std::chrono::duration_cast<SimTime>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace quellarn::sim
