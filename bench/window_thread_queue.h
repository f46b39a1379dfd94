#pragma once
#include <condition_variable>
#include <mutex>
#include <string>

#include "platform/event_loop.h"
#include "platform/posted_updates.h"

namespace quellarn::bench {

// A window thread's event loop reduced to the hand-off of worker updates: a worker posts an update and waits until
// the window thread has applied it; the window thread applies one update at a time, so a benchmark knows exactly
// which. Timers, boxes and the end of the loop are not used by the benchmarks and do nothing.
class WindowThreadQueue final : public EventLoop {
 public:
  bool postAndWait(Update update) override { return updates_.postAndWait(std::move(update)); }
  void releaseWorkers() override { updates_.release(); }

  // On the window thread: waits for the next update and applies it. False once the workers have been released.
  bool applyOne() { return updates_.waitForUpdate() && updates_.applyNext(); }

  TimerId startTimer(std::chrono::milliseconds, Tick) override { return 0; }
  void stopTimer(TimerId) override {}
  void runModal(const std::string&) override {}
  void quit() override {}

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  PostedUpdates updates_{mutex_, changed_};
};

}  // namespace quellarn::bench
