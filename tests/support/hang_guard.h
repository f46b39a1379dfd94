#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace quellarn::testing {

// Ends the test program, naming `step`, when the step is still running after `seconds`: a step that must never wait
// would otherwise hang the whole run without saying where. It fires only on a fault; a sound step never waits for it.
class HangGuard {
 public:
  explicit HangGuard(const char* step, unsigned seconds = 10)
      : watchdog_([this, step, seconds] {
          std::unique_lock lock(mutex_);
          if (!released_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; })) {
            std::fprintf(stderr, "hung: %s\n", step);
            std::fflush(stderr);
            std::_Exit(1);
          }
        }) {}
  ~HangGuard() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    released_.notify_one();
    watchdog_.join();
  }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool done_ = false;
  // Last, so that it starts once the rest is there.
  std::thread watchdog_;
};

}  // namespace quellarn::testing
