/*
 * Passes updates from waiting workers to the window thread through a queue of pointers into the
 * workers' own stack frames. A worker queues its update, wakes the window thread and sleeps;
 * applyNext takes the oldest and runs it unlocked, then finish lets the worker return. release
 * empties the queue under the lock, so no pointer is left to a frame that has gone.
 */
#include "platform/posted_updates.h"

#include <utility>

namespace quellarn {

PostedUpdates::PostedUpdates(std::mutex& lock, std::condition_variable& changed, Wake wake)
    : lock_(lock), changed_(changed), wake_(std::move(wake)) {}

bool PostedUpdates::postAndWait(Update update, Waiter* waiter) {
  Posted posted{std::move(update), waiter};
  std::unique_lock lock(lock_);
  if (released_) return false;
  queue_.push_back(&posted);
  if (waiter != nullptr) waiter->waiting();
  if (wake_) wake_();
  changed_.notify_all();
  // A running update may still use what this frame lent it: only one that never started is left behind.
  changed_.wait(lock, [&] { return posted.done || (released_ && !posted.running); });
  return posted.done;
}

bool PostedUpdates::applyNext() {
  Posted* posted = nullptr;
  {
    const std::lock_guard lock(lock_);
    if (queue_.empty()) return false;
    posted = queue_.front();
    queue_.pop_front();
    posted->running = true;
  }
  // Its destructor runs on a throw too, so the worker is not left waiting.
  struct Finish {
    PostedUpdates& updates;
    Posted& posted;
    ~Finish() { updates.finish(posted); }
  } finish{*this, *posted};
  posted->update();
  return true;
}

void PostedUpdates::finish(Posted& posted) {
  const std::lock_guard lock(lock_);
  posted.running = false;
  // Once done is set and the lock is released, the worker may return and destroy posted, so waiter
  // is read before that.
  posted.done = true;
  if (posted.waiter != nullptr) posted.waiter->goesOn();
  changed_.notify_all();
}

bool PostedUpdates::waitForUpdate(std::optional<std::chrono::milliseconds> patience) {
  std::unique_lock lock(lock_);
  const auto ready = [&] { return !queue_.empty() || released_; };
  if (patience) {
    changed_.wait_for(lock, *patience, ready);
  } else {
    changed_.wait(lock, ready);
  }
  return !queue_.empty();
}

void PostedUpdates::release() {
  const std::lock_guard lock(lock_);
  released_ = true;
  for (Posted* posted : queue_) {
    if (posted->waiter != nullptr) posted->waiter->goesOn();
  }
  queue_.clear();
  changed_.notify_all();
}

}  // namespace quellarn
