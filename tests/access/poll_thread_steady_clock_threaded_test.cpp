#include <gtest/gtest.h>

#include <vector>

#include "access/poll_thread.h"
#include "platform/clock.h"
#include "support/manual_platform.h"

namespace quellarn {
namespace {

using namespace std::chrono_literals;

// The same waits on the real monotonic clock; the manual platform only stands in for the window thread's queue.
TEST(PollThreadOnTheSteadyClock, FirstLoadTwoSecondsAfterResumeAndPausedThreadEndsAtOnce) {
  SteadyClock clock;
  ManualPlatform window;
  std::vector<Clock::Millis> loads;
  PauseCount count(clock);
  Tzapis poller(window, clock, [&](const RequestPreset&) { loads.push_back(clock.now()); }, count);
  poller.Start();

  const Clock::Millis resumed = clock.now();
  count.resume();
  ASSERT_EQ(window.applyPosted(5s), 1);
  const Clock::Millis waited = loads.at(0) - resumed;
  EXPECT_GE(waited, 2000ms);
  EXPECT_LT(waited, 3500ms);  // an idle-priority thread on a busy machine may start late

  // Paused, its wait has no end of its own; shut-down must cut it.
  count.pause();
  const Clock::Millis quitting = clock.now();
  window.releaseWorkers();
  poller.terminate();
  poller.WaitFor();
  EXPECT_LT(clock.now() - quitting, 1000ms);
  EXPECT_TRUE(poller.ended());
  EXPECT_EQ(loads.size(), 1u);
}

}  // namespace
}  // namespace quellarn
