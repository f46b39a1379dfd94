#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace quellarn::bench {

// A window thread's queue of worker updates, reduced to the hand-off: a worker posts an update and waits until the
// window thread has applied it; the window thread applies one update at a time, so a benchmark knows exactly which.
class WindowThreadQueue {
 public:
  // From a worker. False, without waiting, once the queue has been released.
  bool postAndWait(std::function<void()> update);
  // On the window thread: waits for the next update and applies it. False once the queue has been released.
  bool applyOne();
  // Lets every waiting worker go; later posts return false at once.
  void release();

 private:
  struct Posted {
    std::function<void()> update;
    bool done = false;
  };

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Posted*> posted_;
  bool released_ = false;
};

}  // namespace quellarn::bench
