/*
 * Tests that a wait on the real clock ends only when its deadline has passed and its condition
 * holds.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <thread>

namespace quellarn {
namespace {

using std::chrono::milliseconds;

TEST(SteadyClock, WaitsUntilTheDeadlineHasPassed) {
  SteadyClock clock;
  const Clock::Millis deadline = clock.now() + milliseconds(20);
  clock.waitUntil(deadline, [] { return true; });
  EXPECT_GE(clock.now(), deadline);
}

TEST(SteadyClock, AChangeWakesAWaiterWhoseConditionItMeets) {
  SteadyClock clock;
  bool go = false;  // read and written under the clock's lock only
  // Deadline 0 leaves go to decide; if the change runs first, the waiter finds it already met.
  std::thread waiter([&] { clock.waitUntil(milliseconds(0), [&] { return go; }); });
  clock.change([&] { go = true; });
  waiter.join();
}

}  // namespace
}  // namespace quellarn
