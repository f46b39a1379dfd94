#include "serial/receiver_port.h"

#include <utility>

namespace quellarn {

void ReceiverPort::provide(std::shared_ptr<SerialDevice> device) {
  {
    const std::lock_guard lock(mutex_);
    device_ = std::move(device);
  }
  changed_.notify_all();
}

void ReceiverPort::withdraw() {
  const std::lock_guard lock(mutex_);
  device_.reset();
}

void ReceiverPort::end() {
  std::shared_ptr<SerialDevice> device;
  {
    const std::lock_guard lock(mutex_);
    ended_ = true;
    device = device_;
  }
  changed_.notify_all();
  // Reads wait for a byte however long it takes; the purge ends the one under way, or the one about to start.
  if (device) device->purge();
}

std::shared_ptr<SerialDevice> ReceiverPort::awaitDevice() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return ended_ || device_ != nullptr; });
  return ended_ ? nullptr : device_;
}

bool ReceiverPort::rest(std::chrono::milliseconds pause) {
  std::unique_lock lock(mutex_);
  return !changed_.wait_for(lock, pause, [this] { return ended_; });
}

}  // namespace quellarn
