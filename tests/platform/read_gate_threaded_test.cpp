// The meeting of a device's reader with the threads that purge and close it, on a wake event the test keeps.
#include "platform/read_gate.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "support/hang_guard.h"

namespace quellarn {
namespace {

// Stands for the device's wake event: a reader can wait for it without the gate's lock.
class WakeEvent {
 public:
  // Counts every call, even when the event is already set, so that a doubled wake shows up in
  // sets(). The lock is given up before notifying, so a woken reader need not wait for it.
  void set() {
    {
      const std::lock_guard lock(mutex_);
      set_ = true;
      ++sets_;
    }
    changed_.notify_all();
  }
  void reset() {
    const std::lock_guard lock(mutex_);
    set_ = false;
    ++resets_;
  }
  // Returns at once if the event is already set, so it does not matter whether the reader or the
  // closing thread gets there first. The event stays set until reset().
  void awaitSet() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return set_; });
  }
  int sets() {
    const std::lock_guard lock(mutex_);
    return sets_;
  }
  int resets() {
    const std::lock_guard lock(mutex_);
    return resets_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool set_ = false;
  int sets_ = 0;
  int resets_ = 0;
};

class ReadGateTest : public ::testing::Test {
 protected:
  // Declared before the gate, whose callbacks use it, and so destroyed after it.
  WakeEvent event;
  ReadGate gate{[this] { event.set(); }, [this] { event.reset(); }};
};

TEST_F(ReadGateTest, WakesSetTheEventOnceUntilAReadTakesThem) {
  const ReadGate::Lock lock = gate.lock();
  EXPECT_FALSE(gate.takeWake(lock)) << "nothing to take yet";
  gate.wake(lock);
  gate.wake(lock);
  EXPECT_TRUE(gate.wakePending(lock));
  EXPECT_EQ(event.sets(), 1);

  EXPECT_TRUE(gate.takeWake(lock));
  EXPECT_FALSE(gate.wakePending(lock));
  EXPECT_FALSE(gate.takeWake(lock));
  EXPECT_EQ(event.resets(), 1);

  gate.wake(lock);
  EXPECT_EQ(event.sets(), 2) << "a wake after the taken one sets the event again";
}

TEST_F(ReadGateTest, CloseWakesTheReadUnderWayAndReturnsOnlyOnceItHasEnded) {
  const testing::HangGuard guard("closing the gate with a read under way");
  bool readEnded = false;
  // Marked as started before the reader thread exists, so close() is certain to find a read under
  // way. The temporary lock is released at the end of this statement.
  gate.startRead(gate.lock());
  std::thread reader([&] {
    event.awaitSet();
    // The test holds this lock when it calls close(), so the reader gets it only because close()
    // gives it up while waiting.
    const ReadGate::Lock lock = gate.lock();
    readEnded = true;
    gate.endRead(lock);
  });

  ReadGate::Lock lock = gate.lock();
  gate.close(lock);
  EXPECT_TRUE(readEnded);
  EXPECT_TRUE(gate.closed(lock));
  lock.unlock();
  reader.join();
  EXPECT_FALSE(gate.isOpen());

  lock.lock();
  // Takes any wake still pending, so that the missing second set can only come from the gate being
  // closed already.
  gate.takeWake(lock);
  gate.close(lock);
  EXPECT_EQ(event.sets(), 1) << "closed already: no second wake";
}

TEST_F(ReadGateTest, CloseWithNoReadUnderWayReturnsAtOnce) {
  const testing::HangGuard guard("closing the gate with no read under way");
  ReadGate::Lock lock = gate.lock();
  gate.close(lock);
  EXPECT_TRUE(gate.closed(lock));
  // The wake is given even with no read there to take it.
  EXPECT_EQ(event.sets(), 1);
}

}  // namespace
}  // namespace quellarn
