#pragma once
#include <memory>
#include <optional>

#include "platform/clock.h"

namespace quellarn {

// What the window-less loop waits on between its events, and the time its timers count by.
class LoopWait {
 public:
  using Millis = Clock::Millis;

  virtual ~LoopWait() = default;

  virtual Millis now() const = 0;
  // Returns once `deadline` has come (none: no deadline) or wake() has been called since the last return; it may
  // also return early, and the loop looks again.
  virtual void waitUntil(std::optional<Millis> deadline) = 0;
  // From any thread, and from a signal handler: the wait in progress, or the next one, returns soon.
  virtual void wake() noexcept = 0;
};

// The system's own: the monotonic clock, and a wake-up that a signal handler may give.
std::unique_ptr<LoopWait> systemLoopWait();

}  // namespace quellarn
