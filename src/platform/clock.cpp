/*
 * Waiters sleep on one condition variable, and change() alters what they read under the same
 * mutex, so no wake-up is lost between a check and the sleep.
 */
#include "platform/clock.h"

namespace quellarn {

Clock::Millis SteadyClock::now() const {
  return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}

bool SteadyClock::waitUntil(Millis deadline, const Condition& ready, const Condition& abandon) {
  std::unique_lock lock(mutex_);
  const std::chrono::steady_clock::time_point due{deadline};
  auto readyOrAbandoned = [&] { return ready() || abandon(); };
  changed_.wait(lock, readyOrAbandoned);
  while (!abandon() && std::chrono::steady_clock::now() < due) {
    changed_.wait_until(lock, due);
    // Readiness may have gone during the timed sleep, so it is checked again.
    changed_.wait(lock, readyOrAbandoned);
  }
  return !abandon();
}

void SteadyClock::change(const Change& mutate) {
  {
    std::lock_guard lock(mutex_);
    mutate();
  }
  changed_.notify_all();
}

}  // namespace quellarn
