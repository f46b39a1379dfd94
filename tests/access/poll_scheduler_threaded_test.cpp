#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "access/poll_scheduler.h"
#include "access/poll_thread.h"
#include "access_form.h"
#include "support/manual_platform.h"

namespace quellarn {
namespace {

using namespace std::chrono_literals;
using Millis = Clock::Millis;

// The poll-request thread alone on the manual clock; it notes the time of every load the window thread applies.
class PollThread : public ::testing::Test {
 protected:
  PollThread() {
    poller.Start();
    platform.settle();
  }
  ~PollThread() override { platform.releaseWorkers(); }

  void advanceTo(std::int64_t ms) { platform.advance(Millis(ms) - platform.now()); }

  ManualPlatform platform;
  std::vector<std::int64_t> loads;
  PauseCount count{platform};
  Tzapis poller{platform, platform,
                [this](const RequestPreset& preset) {
                  EXPECT_EQ(preset, Tzapis::kPollRequest);
                  loads.push_back(platform.now().count());
                },
                count};
};

struct Step {
  std::int64_t at;
  char what;  // 'p' pause, 'r' resume, 's' stop request; checks: 'n' not ended yet, 'e' ended
};

struct TimelineCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::int64_t> loads;  // until 10 s
};

void PrintTo(const TimelineCase& c, std::ostream* out) { *out << c.name; }

class PollTimeline : public PollThread, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(PollTimeline, LoadsAndEnd) {
  const TimelineCase& c = GetParam();
  for (const Step& step : c.steps) {
    advanceTo(step.at);
    switch (step.what) {
      case 'p': count.pause(); break;
      case 'r': count.resume(); break;
      case 's': poller.requestStop(); break;
      case 'n': EXPECT_FALSE(poller.ended()) << "ended at " << step.at; break;
      case 'e': EXPECT_TRUE(poller.ended()) << "still running at " << step.at; break;
      default: FAIL() << "unknown step " << step.what;
    }
  }
  advanceTo(10000);
  EXPECT_EQ(loads, c.loads);
}

INSTANTIATE_TEST_SUITE_P(
    Cycles, PollTimeline,
    ::testing::Values(
        TimelineCase{"FirstLoadTwoSecondsAfterFirstResume", {{3000, 'r'}}, {5000, 7200, 9400}},
        TimelineCase{"EveryTwoPointTwoSecondsWhileNothingPauses", {{0, 'r'}, {10000, 'n'}}, {2000, 4200, 6400, 8600}},
        TimelineCase{"PauseInLongWaitPastItsDeadlineLoadsAtOnce",
                     {{0, 'r'}, {1000, 'p'}, {5000, 'r'}},
                     {5000, 7200, 9400}},
        TimelineCase{"PauseWithinLongWaitCountsTowardIt", {{0, 'r'}, {1000, 'p'}, {1500, 'r'}}, {2000, 4200, 6400, 8600}},
        TimelineCase{"PauseInShortWaitPastItsDeadlineStartsNewLongWait",
                     {{0, 'r'}, {2100, 'p'}, {3100, 'r'}},
                     {2000, 5100, 7300, 9500}},
        TimelineCase{"ResumeNotReachingZeroKeepsPaused",
                     {{0, 'r'}, {1000, 'p'}, {1000, 'p'}, {4000, 'r'}, {6000, 'r'}},
                     {6000, 8200}},
        TimelineCase{"StopInLongWaitLoadsOnceMore", {{0, 'r'}, {1000, 's'}, {2199, 'n'}, {2200, 'e'}}, {2000}},
        TimelineCase{"StopInShortWaitLoadsNoMore", {{0, 'r'}, {2100, 's'}, {2199, 'n'}, {2200, 'e'}}, {2000}},
        TimelineCase{"StopWhilePausedEndsAfterResumeAndCycleEnd",
                     {{0, 'r'}, {1000, 'p'}, {1500, 's'}, {5999, 'n'}, {6000, 'r'}, {6199, 'n'}, {6200, 'e'}},
                     {6000}},
        TimelineCase{"StopBeforeFirstResumeEndsAtIt", {{0, 's'}, {2999, 'n'}, {3000, 'r'}, {3000, 'e'}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Shut-down releases the thread from every wait, without another load.
struct ReleaseCase {
  const char* name;
  std::function<void(ManualPlatform&, PauseCount&)> reach;
};

void PrintTo(const ReleaseCase& c, std::ostream* out) { *out << c.name; }

class PollThreadRelease : public PollThread, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(PollThreadRelease, EndsAtOnce) {
  GetParam().reach(platform, count);
  const std::size_t loadsBefore = loads.size();
  platform.releaseWorkers();
  poller.terminate();
  poller.WaitFor();
  EXPECT_TRUE(poller.ended());
  EXPECT_EQ(loads.size(), loadsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    States, PollThreadRelease,
    ::testing::Values(ReleaseCase{"CreatedPaused", [](ManualPlatform&, PauseCount&) {}},
                    ReleaseCase{"InLongWait",
                                [](ManualPlatform& platform, PauseCount& count) {
                                  count.resume();
                                  platform.advance(1000ms);
                                }},
                    ReleaseCase{"PausedInShortWait",
                                [](ManualPlatform& platform, PauseCount& count) {
                                  count.resume();
                                  platform.advance(3000ms);
                                  count.pause();
                                }},
                    ReleaseCase{"WaitingForTheWindowThread",
                                [](ManualPlatform& platform, PauseCount& count) {
                                  count.resume();
                                  platform.advance(1999ms);
                                  platform.jump(1ms);
                                  ASSERT_TRUE(platform.waitForPosted(5s));
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// A disconnect stops the thread and the connect after it starts a successor, while a load the stopped thread had
// already handed over still waits for the window thread. There is one pause count for both: a pause taken after the
// connect drops that load as it would drop the successor's own.
class PollSuccessor : public ::testing::Test {
 protected:
  PollSuccessor() {
    scheduler.resume();
    platform.advance(1999ms);
    platform.jump(1ms);  // the window thread is busy when the load falls due
    EXPECT_TRUE(platform.waitForPosted(5s));
    scheduler.requestStop();
    scheduler.restartIfStopped();
  }
  ~PollSuccessor() override { platform.releaseWorkers(); }

  ManualPlatform platform;
  std::vector<std::int64_t> loads;
  PollScheduler scheduler{platform, platform, [this](const RequestPreset&) { loads.push_back(platform.now().count()); }};
};

TEST_F(PollSuccessor, APauseAfterTheConnectDropsTheLoadOfTheStoppedThread) {
  scheduler.pause();
  platform.settle();
  EXPECT_EQ(loads, std::vector<std::int64_t>{}) << "the stopped thread's load overwrote a command";
  platform.advance(10000ms);
  EXPECT_EQ(loads, std::vector<std::int64_t>{});
  scheduler.resume();
  platform.advance(2000ms);
  // The successor's cycle began at the connect, or at the resume when the pause came before the thread first ran.
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_GE(loads.front(), 12000);
}

TEST_F(PollSuccessor, WithoutAPauseTheLoadOfTheStoppedThreadIsApplied) {
  platform.settle();
  EXPECT_EQ(loads, std::vector<std::int64_t>{2000});
  platform.advance(2000ms);
  EXPECT_EQ(loads, (std::vector<std::int64_t>{2000, 4000})) << "the successor's first load";
}

// The thread in the window: loads reach the request fields, sends resume it through the CRC display.
class PollInWindow : public AccessForm {
 protected:
  PollInWindow() {
    for (const RequestFieldPair& field : form.requestPairs) {
      field.decimal.observe([this](Property property) {
        if (property == Property::Text) requestWrites.push_back(platform.now().count());
      });
    }
  }

  static RequestTexts poll() { return textsOf(Tzapis::kPollRequest); }
  static RequestTexts alarmOn() { return {"1", "15", "13", "1", "2", "255", "0"}; }

  std::vector<std::int64_t> requestWrites;  // when a request field changed
};

TEST_F(PollInWindow, FirstTickFreesThePollerAndTheSecondSendsThePollRequest) {
  form.sendTimer.setEnabled(true);
  EXPECT_EQ(form.pollPauseCount(), 1);
  platform.advance(5000ms);  // the first tick sends the start-up request
  EXPECT_EQ(form.pollPauseCount(), 0);
  platform.advance(1999ms);
  EXPECT_EQ(requestTexts(), textsOf(kZeros));
  platform.advance(1ms);
  EXPECT_EQ(requestTexts(), poll());
  platform.advance(3000ms);  // the second tick
  EXPECT_EQ(form.requestBytesShown.Text(), "130401000");
}

TEST_F(PollInWindow, CommandStaysUntilTheResumeThatBringsTheCountToZero) {
  send();
  platform.advance(2100ms);  // the poll request came at 2000; now in the short wait
  ASSERT_EQ(requestTexts(), poll());
  for (int i = 0; i < 6; ++i) form.commands().loadAlarmOn();
  requestWrites.clear();

  platform.advance(10000ms);
  send();
  EXPECT_EQ(form.pollPauseCount(), 3);
  const std::string firstFrame = form.requestBytesShown.Text();
  platform.advance(10000ms);
  send();
  EXPECT_EQ(form.requestBytesShown.Text(), firstFrame) << "the command is sent again";
  EXPECT_EQ(form.pollPauseCount(), 0);
  EXPECT_TRUE(requestWrites.empty()) << "no poll request while paused";
  EXPECT_EQ(requestTexts(), alarmOn());

  // Its short wait long over, the poller starts a new cycle from here.
  const std::int64_t freed = platform.now().count();
  platform.advance(2000ms);
  EXPECT_EQ(requestTexts(), poll());
  ASSERT_FALSE(requestWrites.empty());
  EXPECT_EQ(requestWrites.front(), freed + 2000);
}

TEST_F(PollInWindow, LoadDueWhileAHandlerPausesIsDroppedAndHandedOverAnew) {
  send();
  platform.advance(1999ms);
  platform.jump(1ms);     // the window thread is busy when the load falls due
  ASSERT_TRUE(platform.waitForPosted(5s));  // the poller has handed its load over
  form.commands().loadAlarmOn();  // the busy handler pauses and loads a command
  platform.settle();
  EXPECT_EQ(requestTexts(), alarmOn());

  platform.advance(10000ms);
  EXPECT_EQ(requestTexts(), alarmOn());
  send();
  platform.advance(0ms);
  EXPECT_EQ(requestTexts(), poll()) << "handed over again as soon as the count is 0";
}

TEST_F(PollInWindow, AfterAStopRequestTheLastLoadStaysForGood) {
  send();
  platform.advance(1000ms);
  form.commands().loadAlarmOn();
  form.requestPollStop();
  platform.advance(5000ms);
  EXPECT_FALSE(form.pollThreadEnded());
  send();
  platform.advance(0ms);
  EXPECT_EQ(requestTexts(), poll()) << "the cycle under way loads once more";
  platform.advance(200ms);
  EXPECT_TRUE(form.pollThreadEnded());

  form.commands().loadCardRead();
  for (int i = 0; i < 5; ++i) {
    send();
    platform.advance(5000ms);
  }
  EXPECT_EQ(requestTexts(), (RequestTexts{"1", "3", "2", "2", "0", "0", "0"}));
}

// Destroying the window ends the thread whatever it is doing.
struct QuitCase {
  const char* name;
  std::function<void(ManualPlatform&, TForm1&)> reach;
};

void PrintTo(const QuitCase& c, std::ostream* out) { *out << c.name; }

class QuitWhilePolling : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitWhilePolling, DoesNotHang) {
  FormPlatform site;
  ManualPlatform& platform = site.platform;
  std::optional<TForm1> form(std::in_place, site.services());
  form->loadPreset(AccessForm::kZeros);
  GetParam().reach(platform, *form);
  form.reset();
  EXPECT_EQ(platform.activeTimers(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    States, QuitWhilePolling,
    ::testing::Values(QuitCase{"CreatedPaused", [](ManualPlatform&, TForm1&) {}},
                    QuitCase{"PausedByACommand",
                             [](ManualPlatform& platform, TForm1& form) {
                               form.sendButton.Click();
                               platform.advance(1000ms);
                               form.commands().loadAlarmOn();
                             }},
                    QuitCase{"StopRequestedWhilePaused",
                             [](ManualPlatform& platform, TForm1& form) {
                               form.sendButton.Click();
                               platform.advance(1000ms);
                               form.commands().loadAlarmOn();
                               form.requestPollStop();
                               platform.advance(5000ms);
                             }},
                    QuitCase{"LoadWaitingForTheWindowThread",
                             [](ManualPlatform& platform, TForm1& form) {
                               form.sendButton.Click();
                               platform.advance(1999ms);
                               platform.jump(1ms);
                               ASSERT_TRUE(platform.waitForPosted(5s));
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quellarn
