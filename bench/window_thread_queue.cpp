/*
 * Passes updates from worker threads to a window thread under one mutex: a worker queues a pointer
 * to an item in its own frame and blocks until it is applied or the queue is released.
 */
#include "window_thread_queue.h"

namespace quellarn::bench {

bool WindowThreadQueue::postAndWait(Update update) {
  Posted item{std::move(update)};
  std::unique_lock lock(mutex_);
  if (released_) return false;
  posted_.push_back(&item);
  // Both sides wait on this one condition variable, so waking a single thread could pick another
  // worker.
  changed_.notify_all();
  changed_.wait(lock, [&] { return item.done || released_; });
  return item.done;
}

bool WindowThreadQueue::applyOne() {
  Posted* item = nullptr;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !posted_.empty() || released_; });
    if (released_) return false;
    item = posted_.front();
    posted_.pop_front();
  }
  // The worker waits in its frame until done, so the item outlives the update.
  item->update();
  std::lock_guard lock(mutex_);
  item->done = true;
  changed_.notify_all();
  return true;
}

void WindowThreadQueue::releaseWorkers() {
  std::lock_guard lock(mutex_);
  released_ = true;
  posted_.clear();
  changed_.notify_all();
}

}  // namespace quellarn::bench
