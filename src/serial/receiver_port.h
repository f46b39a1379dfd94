#pragma once
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/serial_device.h"

namespace quellarn {

// The open port as the receiver thread takes it, afresh for every read, and the receiver's end. The lock guards only
// the look at the pointer: nobody holds it around a read or while waiting for the window thread.
class ReceiverPort {
 public:
  // Window thread: the receiver reads `device` from its next pass on; a receiver waiting for a port wakes up.
  void provide(std::shared_ptr<SerialDevice> device);
  // Window thread: no read starts on the device from now on; one already under way finishes with it.
  void withdraw();
  // Any thread: every wait of the receiver returns, its read included, and it gets no device any more.
  void end();

  // Receiver: the device to read, waiting without polling while there is none; nullptr once ended.
  std::shared_ptr<SerialDevice> awaitDevice();
  // Receiver: waits for `pause`, cut short by the end; false once ended.
  bool rest(std::chrono::milliseconds pause);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::shared_ptr<SerialDevice> device_;
  bool ended_ = false;
};

}  // namespace quellarn
