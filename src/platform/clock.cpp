#include "platform/clock.h"

namespace quellarn {

Clock::Millis SteadyClock::now() const {
  return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}

void SteadyClock::waitUntil(Millis deadline, const Condition& ready) {
  std::unique_lock lock(mutex_);
  const std::chrono::steady_clock::time_point due{deadline};
  while (!ready()) changed_.wait(lock);
  while (std::chrono::steady_clock::now() < due) {
    changed_.wait_until(lock, due);
    while (!ready()) changed_.wait(lock);
  }
}

void SteadyClock::change(const Change& mutate) {
  {
    std::lock_guard lock(mutex_);
    mutate();
  }
  changed_.notify_all();
}

}  // namespace quellarn
