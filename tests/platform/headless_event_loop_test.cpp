// The window-less loop's rules on a time that passes only while the loop waits, or when a handler says it was busy.
#include "platform/headless_event_loop.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp1250.h"

namespace quellarn {
namespace {

using namespace std::chrono_literals;
using Millis = LoopWait::Millis;
using Texts = std::vector<std::string>;

// Waiting moves the time to the deadline at once. A wait without a deadline and without a wake-up would last for
// ever: it runs what the test has arranged to come from outside, or fails.
class SteppingTime final : public LoopWait {
 public:
  Millis now() const override { return now_; }
  void waitUntil(std::optional<Millis> deadline) override {
    if (woken_) {
      woken_ = false;
      return;
    }
    if (deadline) {
      now_ = std::max(now_, *deadline);
      return;
    }
    if (!fromOutside_) throw std::logic_error("the loop would wait for ever");
    std::exchange(fromOutside_, {})();
  }
  void wake() noexcept override { woken_ = true; }

  // A handler that keeps the window thread busy for `time`.
  void busyFor(Millis time) { now_ += time; }
  void whenIdleForEver(std::function<void()> event) { fromOutside_ = std::move(event); }

 private:
  Millis now_{0};
  bool woken_ = false;
  std::function<void()> fromOutside_;
};

class HeadlessLoop : public ::testing::Test {
 protected:
  // Records "<time> <name>" on every tick of a new timer.
  EventLoop::TimerId timer(const std::string& name, Millis interval, std::function<void()> alsoDo = {}) {
    return loop.startTimer(interval, [this, name, alsoDo] {
      ticks.push_back(std::to_string(time.now().count()) + " " + name);
      if (alsoDo) alsoDo();
    });
  }
  void quitAt(Millis at) {
    loop.startTimer(at - time.now(), [this] { loop.quit(); });
  }

  SteppingTime time;
  std::ostringstream boxes;
  HeadlessEventLoop loop{time, boxes, "quellarn: message box: "};
  Texts ticks;
};

TEST_F(HeadlessLoop, TimersTickEveryIntervalFromTheirStartInTheOrderTheyFallDue) {
  timer("send", 5000ms);
  timer("poll", 2000ms);
  quitAt(10001ms);
  loop.run();
  EXPECT_EQ(ticks, (Texts{"2000 poll", "4000 poll", "5000 send", "6000 poll", "8000 poll", "10000 send", "10000 poll"}));
}

// As the window toolkit's timers do: a tick that fell due while the thread was busy comes once it is free, and the
// ones missed meanwhile are not made up for.
TEST_F(HeadlessLoop, TicksMissedWhileBusyAreDeliveredOnceWithoutPilingUp) {
  timer("send", 5000ms, [this] {
    if (time.now() == 5000ms) time.busyFor(12000ms);
  });
  quitAt(27001ms);
  loop.run();
  EXPECT_EQ(ticks, (Texts{"5000 send", "17000 send", "22000 send", "27000 send"}));
}

TEST_F(HeadlessLoop, ATickMayStopItsOwnTimerAndStartAnother) {
  EventLoop::TimerId first = 0;
  first = timer("first", 1000ms, [&] {
    loop.stopTimer(first);
    timer("second", 3000ms);
  });
  quitAt(7001ms);
  loop.run();
  EXPECT_EQ(ticks, (Texts{"1000 first", "4000 second", "7000 second"}));
}

TEST_F(HeadlessLoop, QuitEndsTheLoopOnceItsHandlerHasReturned) {
  timer("quits", 1000ms, [this] {
    loop.quit();
    ticks.push_back("after quit");
  });
  timer("same time", 1000ms);
  loop.run();
  EXPECT_EQ(ticks, (Texts{"1000 quits", "after quit"}));
  EXPECT_EQ(time.now(), 1000ms);
}

TEST_F(HeadlessLoop, AMessageBoxIsOneLineInUtf8AndClosedAtOnce) {
  timer("box", 1000ms, [this] {
    loop.runModal(cp1250("Soubor text.txt se nepodařilo otevřít."));
    loop.runModal(cp1250("Hodnota je mimo rozsah 0-255\r\ndruhý řádek"));
    ticks.push_back("after the boxes");
  });
  quitAt(2001ms);
  loop.run();
  EXPECT_EQ(boxes.str(),
            "quellarn: message box: Soubor text.txt se nepodařilo otevřít.\n"
            "quellarn: message box: Hodnota je mimo rozsah 0-255  druhý řádek\n"
            "quellarn: message box: Soubor text.txt se nepodařilo otevřít.\n"
            "quellarn: message box: Hodnota je mimo rozsah 0-255  druhý řádek\n");
  EXPECT_EQ(ticks, (Texts{"1000 box", "after the boxes", "2000 box", "after the boxes"}));
}

// The close request comes from outside (a signal) while the loop sleeps with nothing to wait for; the close handler
// runs on the loop's thread, and what it leaves running goes on.
TEST_F(HeadlessLoop, ACloseRequestRunsTheCloseHandlerBetweenEvents) {
  loop.setCloseHandler([this] { ticks.push_back(std::to_string(time.now().count()) + " close"); });
  EventLoop::TimerId once = 0;
  once = timer("once", 1000ms, [&] { loop.stopTimer(once); });
  time.whenIdleForEver([this] {
    loop.requestClose();
    time.whenIdleForEver([this] { loop.quit(); });
  });
  loop.run();
  EXPECT_EQ(ticks, (Texts{"1000 once", "1000 close"}));
}

TEST_F(HeadlessLoop, ACloseRequestedBeforeTheLoopRunsComesFirst) {
  loop.setCloseHandler([this] {
    ticks.push_back("close");
    loop.quit();
  });
  timer("due at once", 0ms);
  loop.requestClose();
  loop.run();
  EXPECT_EQ(ticks, (Texts{"close"}));
}

// Two requests before the loop looks are one close.
TEST_F(HeadlessLoop, CloseRequestsBeforeTheLoopLooksCloseOnce) {
  int closes = 0;
  loop.setCloseHandler([&] { ++closes; });
  loop.requestClose();
  loop.requestClose();
  quitAt(1000ms);
  loop.run();
  EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace quellarn
