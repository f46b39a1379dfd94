#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "platform/event_loop.h"

namespace quellarn::bench {

// A window thread's event loop reduced to the hand-off of worker updates: a worker posts an update and waits until
// the window thread has applied it; the window thread applies one update at a time, so a benchmark knows exactly
// which. Timers, boxes and the end of the loop are not used by the benchmarks and do nothing.
class WindowThreadQueue final : public EventLoop {
 public:
  // From a worker. False, without waiting, once the workers have been released.
  bool postAndWait(Update update) override;
  void releaseWorkers() override;

  // On the window thread: waits for the next update and applies it. False once the workers have been released.
  bool applyOne();

  TimerId startTimer(std::chrono::milliseconds, Tick) override { return 0; }
  void stopTimer(TimerId) override {}
  void runModal(const std::string&) override {}
  void quit() override {}

 private:
  struct Posted {
    Update update;
    bool done = false;
  };

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Posted*> posted_;
  bool released_ = false;
};

}  // namespace quellarn::bench
