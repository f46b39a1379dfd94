/*
 * Drives timers from a clock that the test moves by hand with advance(), all on one thread. Tick
 * handlers run inside advance(), so each sees now() at its own due time and can stop its timer
 * there. A modal script runs inside runModal() and may advance the clock again while its box is
 * open.
 */
#include "support/manual_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quellarn {
namespace {

using std::chrono::milliseconds;

TEST(ManualPlatformTimers, TickInTimeOrderEachIntervalAfterTheStart) {
  ManualPlatform platform;
  std::vector<std::string> ticks;
  auto at = [&](const char* name) {
    return [&, name] { ticks.push_back(name + std::to_string(platform.now().count())); };
  };
  platform.advance(milliseconds(1000));
  platform.startTimer(milliseconds(5000), at("a"));
  platform.startTimer(milliseconds(3000), at("b"));
  // From 1000 to 11000: b is due at 4000, 7000 and 10000, a at 6000 and at 11000, the very end,
  // which still counts.
  platform.advance(milliseconds(10000));
  EXPECT_EQ(ticks, (std::vector<std::string>{"b4000", "a6000", "b7000", "b10000", "a11000"}));
  EXPECT_EQ(platform.now(), milliseconds(11000));
}

TEST(ManualPlatformTimers, AHandlerMayStopItsOwnTimer) {
  ManualPlatform platform;
  int ticks = 0;
  EventLoop::TimerId id = 0;
  id = platform.startTimer(milliseconds(100), [&] {
    ++ticks;
    platform.stopTimer(id);
  });
  platform.advance(milliseconds(1000));
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(platform.activeTimers(), 0);
}

TEST(ManualPlatformTimers, TicksRunWhileAModalBoxIsOpen) {
  ManualPlatform platform;
  std::vector<std::string> log;
  platform.startTimer(milliseconds(100), [&] { log.push_back("tick"); });
  platform.setModalScript([&](const std::string& text) {
    log.push_back("open " + text);
    // Reaches the ticks at 100 and 200, not the one at 300.
    platform.advance(milliseconds(250));
    log.push_back("close " + text);
  });
  platform.runModal("A");
  EXPECT_EQ(log, (std::vector<std::string>{"open A", "tick", "tick", "close A"}));
}

}  // namespace
}  // namespace quellarn
