/*
 * Coordinates one reader with its wakers and closer through three flags under one mutex, keeping
 * the wake event in step with wakePending_.
 */
#include "platform/read_gate.h"

#include <utility>

namespace quellarn {

ReadGate::ReadGate(std::function<void()> setWakeEvent, std::function<void()> resetWakeEvent)
    : setWakeEvent_(std::move(setWakeEvent)), resetWakeEvent_(std::move(resetWakeEvent)) {}

bool ReadGate::isOpen() const {
  const Lock held = lock();
  return !closed_;
}

void ReadGate::wake(const Lock&) {
  if (wakePending_) return;
  setWakeEvent_();
  wakePending_ = true;
}

bool ReadGate::takeWake(const Lock&) {
  if (!wakePending_) return false;
  resetWakeEvent_();
  wakePending_ = false;
  return true;
}

void ReadGate::endRead(const Lock&) {
  reading_ = false;
  readEnded_.notify_all();
}

void ReadGate::close(Lock& lock) {
  if (closed_) return;
  // Set before the wait below lets go of the lock, so a reader that locks meanwhile finds the gate
  // closed.
  closed_ = true;
  wake(lock);
  readEnded_.wait(lock, [this] { return !reading_; });
}

}  // namespace quellarn
