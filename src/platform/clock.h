#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace quellarn {

class WorkerActivity;

// A monotonic millisecond clock with a blocking wait, so that the poller's waits can run on a manual clock in tests.
class Clock {
 public:
  using Millis = std::chrono::milliseconds;
  using Condition = std::function<bool()>;
  using Change = std::function<void()>;

  virtual ~Clock() = default;

  virtual Millis now() const = 0;

  // Blocks until `deadline` has passed and `ready()` holds, and returns true; or until `abandon()` holds, and returns
  // false at once, deadline or not (shut-down). Both conditions run under the clock's lock, so whatever they read must
  // only be changed through change(). Never reads the time in a loop: it sleeps until the deadline or a change.
  virtual bool waitUntil(Millis deadline, const Condition& ready, const Condition& abandon) = 0;
  // The same with no way out.
  void waitUntil(Millis deadline, const Condition& ready) {
    waitUntil(deadline, ready, [] { return false; });
  }

  // Runs `mutate` under the clock's lock and wakes every waiter to look again.
  virtual void change(const Change& mutate) = 0;

  // Threads that wait on this clock report to this, so a deterministic platform knows when they all sit still.
  virtual WorkerActivity* activity() { return nullptr; }
};

// The real monotonic clock.
class SteadyClock final : public Clock {
 public:
  using Clock::waitUntil;
  Millis now() const override;
  bool waitUntil(Millis deadline, const Condition& ready, const Condition& abandon) override;
  void change(const Change& mutate) override;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
};

}  // namespace quellarn
