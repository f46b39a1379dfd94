#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace quellarn {

// The hand-off behind every event loop's postAndWait: workers queue updates for the window thread and wait. An update
// lives in its worker's frame, so a worker returns only once its update has run, or at once, with "dropped", once
// shut-down has begun; an update that is already running when shut-down begins is waited for all the same.
//
// The queue keeps its state under its owner's lock and tells its owner's condition of every change, so that an owner
// who keeps more under the same lock (the deterministic test platform counts its workers) sees both at once.
class PostedUpdates {
 public:
  using Update = std::function<void()>;
  // Called with the lock held, once for every update queued: tells a window thread that does not wait on the
  // condition that there is work.
  using Wake = std::function<void()>;

  // A worker that its owner follows: told, with the lock held, when it begins to wait for its update and when it may
  // go on.
  class Waiter {
   public:
    virtual void waiting() = 0;
    virtual void goesOn() = 0;

   protected:
    ~Waiter() = default;
  };

  PostedUpdates(std::mutex& lock, std::condition_variable& changed, Wake wake = {});
  PostedUpdates(const PostedUpdates&) = delete;
  PostedUpdates& operator=(const PostedUpdates&) = delete;

  // From a worker: true once `update` has run on the window thread, however it ended; false when it was dropped.
  bool postAndWait(Update update, Waiter* waiter = nullptr);

  // Window thread: runs the oldest update waiting, with the lock released. False when none was waiting. An exception
  // from the update reaches the caller; its worker goes on all the same.
  bool applyNext();

  // Window thread: waits until an update is queued or shut-down has begun, at most `patience` when given. True when
  // an update is queued.
  bool waitForUpdate(std::optional<std::chrono::milliseconds> patience = std::nullopt);

  // Shut-down: drops what is queued and lets its workers go; every later post is dropped at once.
  void release();

  // With the lock held: whether an update is queued.
  bool queuedLocked() const { return !queue_.empty(); }

 private:
  struct Posted {
    Update update;
    Waiter* waiter;
    bool running = false;
    bool done = false;
  };

  void finish(Posted& posted);

  std::mutex& lock_;
  std::condition_variable& changed_;
  Wake wake_;
  std::deque<Posted*> queue_;
  bool released_ = false;
};

}  // namespace quellarn
