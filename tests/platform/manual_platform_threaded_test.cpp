/*
 * Runs real worker threads against the manual platform, with the test's own thread as the window
 * thread. A worker hands over an update with postAndWait() and blocks until the window thread has
 * run it from settle(), advance() or applyPosted(), or until releaseWorkers() drops it. The return
 * value tells the two apart: true for an update that ran, false for one that was dropped.
 */
#include "support/manual_platform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/test_worker.h"

namespace quellarn {
namespace {

using std::chrono::milliseconds;
constexpr auto kPatience = std::chrono::seconds(20);

TEST(ManualPlatformWorkers, AnUpdateRunsOnTheWindowThreadWhileItsWorkerWaits) {
  ManualPlatform platform;
  std::atomic<bool> workerReturned = false;
  // Starts as true so that the test also fails if the update never runs.
  bool returnedBeforeApplied = true;
  std::thread::id appliedOn;
  bool result = false;
  TestWorker worker(&platform, [&] {
    result = platform.postAndWait([&] {
      appliedOn = std::this_thread::get_id();
      returnedBeforeApplied = workerReturned.load();
    });
    workerReturned = true;
  });
  worker.Start();
  platform.settle();
  worker.WaitFor();
  EXPECT_TRUE(result);
  EXPECT_EQ(appliedOn, std::this_thread::get_id());
  EXPECT_FALSE(returnedBeforeApplied);
}

TEST(ManualPlatformWorkers, UpdatesAreAppliedInTheOrderTheyWerePosted) {
  ManualPlatform platform;
  std::vector<int> applied;
  TestWorker worker(&platform, [&] {
    for (int i = 0; i < 5; ++i) platform.postAndWait([&applied, i] { applied.push_back(i); });
  });
  worker.Start();
  platform.settle();
  worker.WaitFor();
  EXPECT_EQ(applied, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(ManualPlatformWorkers, ReleaseFreesAWaitingWorkerAndDropsLaterPosts) {
  ManualPlatform platform;
  int applied = 0;
  std::vector<bool> results;
  TestWorker worker(&platform, [&] {
    results.push_back(platform.postAndWait([&] { ++applied; }));
    results.push_back(platform.postAndWait([&] { ++applied; }));
  });
  worker.Start();
  // The first update must be queued before the release; otherwise both posts could come after it
  // and no waiting worker would be freed.
  ASSERT_TRUE(platform.waitForPosted(kPatience));
  platform.releaseWorkers();
  worker.WaitFor();
  platform.settle();
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
  EXPECT_EQ(applied, 0);
}

TEST(ManualPlatformWorkers, ReleaseDuringAnUpdateLetsItFinishFirst) {
  ManualPlatform platform;
  std::atomic<bool> workerReturned = false;
  bool returnedDuringUpdate = false;
  bool result = false;
  TestWorker worker(&platform, [&] {
    result = platform.postAndWait([&] {
      platform.releaseWorkers();  // as a quit that an update leads to
      // A worker let go now would find its update still running; give it the chance to show that.
      const auto giveUp = std::chrono::steady_clock::now() + milliseconds(50);
      while (!workerReturned && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
      returnedDuringUpdate = workerReturned;
    });
    workerReturned = true;
  });
  worker.Start();
  platform.settle();
  worker.WaitFor();
  EXPECT_FALSE(returnedDuringUpdate);
  // The update ran to its end, so its post counts as applied although the release came in the
  // middle of it.
  EXPECT_TRUE(result);
}

TEST(ManualPlatformWorkers, AnUpdateThatThrowsStillLetsItsWorkerGoOn) {
  ManualPlatform platform;
  bool result = false;
  TestWorker worker(&platform, [&] { result = platform.postAndWait([] { throw std::runtime_error("update failed"); }); });
  worker.Start();
  // The exception comes out on the window thread, through settle(). The worker still gets true,
  // since its update was run, not dropped.
  EXPECT_THROW(platform.settle(), std::runtime_error);
  worker.WaitFor();
  EXPECT_TRUE(result);
}

TEST(ManualPlatformWorkers, AWorkerWaitingOnTheClockWakesAtItsDeadline) {
  ManualPlatform platform;
  std::vector<long> appliedAt;
  TestWorker worker(&platform, [&] {
    for (int i = 0; i < 3; ++i) {
      // The condition holds from the start, yet the wait lasts until the deadline: both are
      // needed. Each deadline counts from the time of the update before, giving 1000, 2000 and
      // 3000.
      platform.waitUntil(platform.now() + milliseconds(1000), [] { return true; });
      platform.postAndWait([&] { appliedAt.push_back(static_cast<long>(platform.now().count())); });
    }
  });
  worker.Start();
  // Ends halfway to the third deadline; the 500 below land exactly on it.
  platform.advance(milliseconds(2500));
  EXPECT_EQ(appliedAt, (std::vector<long>{1000, 2000}));
  platform.advance(milliseconds(500));
  worker.WaitFor();
  EXPECT_EQ(appliedAt, (std::vector<long>{1000, 2000, 3000}));
}

TEST(ManualPlatformWorkers, AChangeWakesAWorkerWhoseConditionItMeets) {
  ManualPlatform platform;
  bool go = false;  // read and written under the clock's lock only
  bool passed = false;
  TestWorker worker(&platform, [&] {
    // Time 0 is already reached, so the condition alone holds the worker back.
    platform.waitUntil(milliseconds(0), [&] { return go; });
    platform.postAndWait([&] { passed = true; });
  });
  worker.Start();
  platform.settle();
  EXPECT_FALSE(passed);
  platform.change([&] { go = true; });
  platform.settle();
  worker.WaitFor();
  EXPECT_TRUE(passed);
}

TEST(ManualPlatformWorkers, UntrackedThreadsArePickedUpByApplyPosted) {
  ManualPlatform platform;
  int applied = 0;
  std::thread worker([&] { platform.postAndWait([&] { ++applied; }); });
  // A plain thread is not announced to the platform as a TestWorker is, so the test waits for its
  // post, for up to kPatience, and gets the number of updates applied.
  EXPECT_EQ(platform.applyPosted(kPatience), 1);
  worker.join();
  EXPECT_EQ(applied, 1);
}

}  // namespace
}  // namespace quellarn
