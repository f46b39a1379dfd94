#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>

namespace quellarn {

// Where a serial device's one reader meets the threads that purge and close it. A wake (purge, close) sets the
// device's wake event, which ends the read under way, or the next one when none is; a read takes the wake and the
// event is reset. close() waits until no read is under way, so that the line can go from under it safely.
//
// The device keeps its own state under the same lock. Every call but lock() and isOpen() wants it held.
class ReadGate {
 public:
  using Lock = std::unique_lock<std::mutex>;

  ReadGate(std::function<void()> setWakeEvent, std::function<void()> resetWakeEvent);

  Lock lock() const { return Lock(mutex_); }
  // Takes the lock itself.
  bool isOpen() const;

  bool closed(const Lock&) const { return closed_; }
  // A wake has been given that no read has taken yet.
  bool wakePending(const Lock&) const { return wakePending_; }

  // A second wake before a read has taken the first sets nothing more.
  void wake(const Lock&);
  // True when a wake was pending; the event is reset.
  bool takeWake(const Lock&);

  // From startRead to endRead a read, or a wait for the line, is under way: close() waits for its end. Only while
  // not closed.
  void startRead(const Lock&) { reading_ = true; }
  void endRead(const Lock&);

  // Wakes the reader and waits until no read is under way, letting go of the lock meanwhile; every read after it
  // finds the gate closed. Once closed, it returns at once.
  void close(Lock& lock);

 private:
  const std::function<void()> setWakeEvent_;
  const std::function<void()> resetWakeEvent_;
  mutable std::mutex mutex_;
  std::condition_variable readEnded_;
  bool closed_ = false;
  bool reading_ = false;
  bool wakePending_ = false;
};

}  // namespace quellarn
