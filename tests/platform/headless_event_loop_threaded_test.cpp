// The window-less loop on the system's own wait, with real worker threads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/system_loop_fixture.h"
#include "support/hang_guard.h"
#include "support/process_cpu_time.h"

namespace quellarn {
namespace {

using namespace std::chrono_literals;
using SystemClock = std::chrono::steady_clock;

using testing::processCpuTime;

using HeadlessLoopThreads = testing::SystemLoop;

// Each worker returns once its update has run on the loop's thread; the loop, with no timer to wait for, sleeps
// until an update comes, and the last update ends it.
TEST_F(HeadlessLoopThreads, WorkersUpdatesRunOnTheLoopsThreadAndEachWorkerWaitsForItsOwn) {
  const testing::HangGuard guard("workers' updates");
  constexpr int kWorkers = 4;
  constexpr int kUpdatesEach = 50;
  const std::thread::id loopThread = std::this_thread::get_id();
  int applied = 0;  // only the loop's thread touches it
  std::atomic<int> offThread = 0;
  std::atomic<int> refused = 0;
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&] {
      for (int i = 0; i < kUpdatesEach; ++i) {
        int seen = -1;
        const bool ran = loop.postAndWait([&] {
          if (std::this_thread::get_id() != loopThread) ++offThread;
          seen = ++applied;
          if (applied == kWorkers * kUpdatesEach) loop.quit();
        });
        // The worker reads what its update wrote: it has run by the time postAndWait returns.
        if (!ran || seen <= 0) ++refused;
      }
    });
  }
  loop.run();
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(applied, kWorkers * kUpdatesEach);
  EXPECT_EQ(offThread, 0);
  EXPECT_EQ(refused, 0);
}

// Shut-down: a worker waiting for a loop that no longer runs is let go, and every later update is refused at once.
TEST_F(HeadlessLoopThreads, ReleasedWorkersAreLetGoAndLaterUpdatesRefused) {
  const testing::HangGuard guard("released workers");
  std::atomic<bool> waiting = false;
  bool ranAfterRelease = false;
  std::thread worker([&] {
    waiting = true;
    EXPECT_FALSE(loop.postAndWait([&] { ranAfterRelease = true; }));
    EXPECT_FALSE(loop.postAndWait([&] { ranAfterRelease = true; }));
  });
  while (!waiting) std::this_thread::sleep_for(1ms);
  loop.releaseWorkers();
  worker.join();
  EXPECT_FALSE(ranAfterRelease);
}

// Another thread asks for the close of a loop that sleeps with nothing to wait for; it wakes at once.
TEST_F(HeadlessLoopThreads, ACloseRequestFromAnotherThreadWakesTheSleepingLoop) {
  const testing::HangGuard guard("close request");
  std::thread::id closedOn;
  loop.setCloseHandler([&] {
    closedOn = std::this_thread::get_id();
    loop.quit();
  });
  std::thread outside([&] {
    std::this_thread::sleep_for(20ms);
    loop.requestClose();
  });
  loop.run();
  outside.join();
  EXPECT_EQ(closedOn, std::this_thread::get_id());
}

// Between its ticks the loop sleeps: a 100 ms timer costs no processor time to speak of while it waits.
TEST_F(HeadlessLoopThreads, TheLoopSleepsUntilItsTimerFallsDue) {
  const auto started = SystemClock::now();
  const auto cpuBefore = processCpuTime();
  loop.startTimer(100ms, [&] { loop.quit(); });
  loop.run();
  // The loop counts whole milliseconds: the tick may come up to one early by a finer clock.
  EXPECT_GE(SystemClock::now() - started, 99ms);
  EXPECT_LT(SystemClock::now() - started, 5s);
  EXPECT_LT(processCpuTime() - cpuBefore, 20ms) << "the loop spun while it waited";
}

}  // namespace
}  // namespace quellarn
