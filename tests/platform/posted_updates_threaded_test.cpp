// The hand-off of worker updates to the window thread. The test's thread plays the window thread.
#include "platform/posted_updates.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace quellarn {
namespace {

using std::chrono::milliseconds;
constexpr milliseconds kPatience{20000};

class PostedUpdatesTest : public ::testing::Test {
 protected:
  std::mutex mutex;
  std::condition_variable changed;
  PostedUpdates updates{mutex, changed};
};

// Counts what the queue tells of one worker, under the queue's lock.
class CountingWaiter final : public PostedUpdates::Waiter {
 public:
  explicit CountingWaiter(std::mutex& mutex) : mutex_(mutex) {}
  void waiting() override { ++waiting_; }
  void goesOn() override { ++goesOn_; }
  std::pair<int, int> counts() {
    const std::lock_guard lock(mutex_);
    return {waiting_, goesOn_};
  }

 private:
  std::mutex& mutex_;
  int waiting_ = 0;
  int goesOn_ = 0;
};

TEST_F(PostedUpdatesTest, AWorkerReturnsOnlyOnceItsUpdateHasRunOnTheWindowThread) {
  std::atomic<bool> workerReturned = false;
  bool returnedBeforeItRan = true;
  std::thread::id ranOn;
  bool result = false;
  std::thread worker([&] {
    int lentToTheUpdate = 0;
    result = updates.postAndWait([&] {
      ranOn = std::this_thread::get_id();
      returnedBeforeItRan = workerReturned.load();
      lentToTheUpdate = 1;
    });
    workerReturned = lentToTheUpdate == 1;
  });
  ASSERT_TRUE(updates.waitForUpdate(kPatience));
  EXPECT_TRUE(updates.applyNext());
  worker.join();
  EXPECT_TRUE(result);
  EXPECT_FALSE(returnedBeforeItRan);
  EXPECT_TRUE(workerReturned);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_FALSE(updates.applyNext());
}

// Shut-down begins while the update runs, as when an update leads to the program's end: the worker is not let go
// before its update has finished, since the update writes into the worker's frame.
TEST_F(PostedUpdatesTest, AnUpdateRunningWhenShutDownBeginsIsWaitedFor) {
  std::atomic<bool> workerReturned = false;
  bool returnedWhileItRan = true;
  bool result = false;
  std::thread worker([&] {
    result = updates.postAndWait([&] {
      updates.release();
      // A worker let go now would return before the update ends; give it the time to show that.
      const auto giveUp = std::chrono::steady_clock::now() + milliseconds(50);
      while (!workerReturned && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
      returnedWhileItRan = workerReturned;
    });
    workerReturned = true;
  });
  ASSERT_TRUE(updates.waitForUpdate(kPatience));
  updates.applyNext();
  worker.join();
  EXPECT_FALSE(returnedWhileItRan);
  EXPECT_TRUE(result);
}

TEST_F(PostedUpdatesTest, ShutDownDropsWhatIsQueuedAndEveryLaterPost) {
  bool ran = false;
  bool result = true;
  CountingWaiter waiter(mutex);
  std::thread worker([&] { result = updates.postAndWait([&] { ran = true; }, &waiter); });
  ASSERT_TRUE(updates.waitForUpdate(kPatience));
  EXPECT_EQ(waiter.counts(), std::make_pair(1, 0));
  updates.release();
  worker.join();
  EXPECT_FALSE(result);
  EXPECT_EQ(waiter.counts(), std::make_pair(1, 1));
  EXPECT_FALSE(updates.applyNext());

  EXPECT_FALSE(updates.postAndWait([&] { ran = true; }, &waiter));
  EXPECT_FALSE(updates.applyNext());
  EXPECT_FALSE(ran);
  EXPECT_EQ(waiter.counts(), std::make_pair(1, 1));
  EXPECT_FALSE(updates.waitForUpdate(kPatience));
}

TEST_F(PostedUpdatesTest, AnUpdateThatThrowsReachesTheWindowThreadAndItsWorkerGoesOn) {
  bool result = false;
  CountingWaiter waiter(mutex);
  std::thread worker([&] { result = updates.postAndWait([] { throw std::runtime_error("update failed"); }, &waiter); });
  ASSERT_TRUE(updates.waitForUpdate(kPatience));
  EXPECT_THROW(updates.applyNext(), std::runtime_error);
  worker.join();
  EXPECT_TRUE(result);
  EXPECT_EQ(waiter.counts(), std::make_pair(1, 1));
}

TEST_F(PostedUpdatesTest, UpdatesOfOneWorkerRunInTheOrderPosted) {
  std::vector<int> ran;
  std::thread worker([&] {
    for (int i = 0; i < 50; ++i) updates.postAndWait([&ran, i] { ran.push_back(i); });
  });
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(updates.waitForUpdate(kPatience));
    updates.applyNext();
  }
  worker.join();
  ASSERT_EQ(ran.size(), 50U);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
}

TEST_F(PostedUpdatesTest, AWokenWindowThreadIsToldOfEveryUpdateUnderTheLock) {
  int wakes = 0;  // under the lock
  PostedUpdates woken(mutex, changed, [&] { ++wakes; });
  std::thread worker([&] {
    woken.postAndWait([] {});
    woken.postAndWait([] {});
  });
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(woken.waitForUpdate(kPatience));
    woken.applyNext();
  }
  worker.join();
  const std::lock_guard lock(mutex);
  EXPECT_EQ(wakes, 2);
}

}  // namespace
}  // namespace quellarn
