#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/event_recorder.h"
#include "support/form_fixture.h"

namespace quellarn {
namespace {

using std::chrono::milliseconds;
using Texts = std::vector<std::string>;

class Timers : public ::testing::Test, protected FormFixture {
 protected:
  Timers() {
    events.watch(form.sendTimer);
    events.watch(form.latchResetTimer);
  }
  // How many ticks the next `ms` milliseconds bring.
  std::size_t ticksIn(int ms) {
    platform.advance(milliseconds(ms));
    return events.take().size();
  }

  EventRecorder events;
};

TEST_F(Timers, OnlyTheFilePollTimerRunsByDesign) {
  events.watch(form.filePollTimer);
  EXPECT_EQ(form.filePollTimer.Interval(), 5000);
  EXPECT_EQ(ticksIn(4999), 0U);
  EXPECT_EQ(events.take(), Texts{});
  platform.advance(milliseconds(1));
  EXPECT_EQ(events.take(), Texts{"Timer2"});
  platform.advance(milliseconds(10000));
  EXPECT_EQ(events.take(), (Texts{"Timer2", "Timer2"}));
}

TEST_F(Timers, ADisabledTimerFiresNothing) {
  EXPECT_EQ(ticksIn(20000), 0U);
  form.sendTimer.setEnabled(true);
  EXPECT_EQ(ticksIn(5000), 1U);
  form.sendTimer.setEnabled(false);
  EXPECT_EQ(ticksIn(20000), 0U);
}

TEST_F(Timers, SwitchingOnARunningTimerKeepsItsInterval) {
  form.sendTimer.setEnabled(true);
  platform.advance(milliseconds(3000));
  form.sendTimer.setEnabled(true);
  EXPECT_EQ(platform.activeTimers(), 2);  // the send timer and the file poll timer
  EXPECT_EQ(ticksIn(2000), 1U);           // five seconds after the first switch
  EXPECT_EQ(ticksIn(4999), 0U);
  EXPECT_EQ(ticksIn(1), 1U);
}

TEST_F(Timers, SwitchingOnAgainAfterOffStartsANewInterval) {
  form.sendTimer.setEnabled(true);
  platform.advance(milliseconds(3000));
  form.sendTimer.setEnabled(false);
  form.sendTimer.setEnabled(true);
  EXPECT_EQ(ticksIn(4999), 0U);
  EXPECT_EQ(ticksIn(1), 1U);
}

TEST_F(Timers, TicksMissedWhileTheWindowThreadWasBusyArriveOnce) {
  form.sendTimer.setEnabled(true);
  platform.jump(milliseconds(17000));  // three intervals pass without a chance to tick
  EXPECT_EQ(ticksIn(0), 1U);
  EXPECT_EQ(ticksIn(4999), 0U);  // the next interval counts from the late tick
  EXPECT_EQ(ticksIn(1), 1U);
}

TEST_F(Timers, ATickRunsWhileAMessageBoxIsOpen) {
  form.filePollTimer.OnTimer = [](TObject*) {};  // only the tick matters here, not the file poll behind it
  events.watch(form.filePollTimer);
  events.watch(form.requestPairs[kSlaveField].decimal);
  events.watch(form.requestPairs[kSlaveField].hex);
  platform.setModalScript([this](const std::string&) { platform.advance(milliseconds(5000)); });
  form.operatorWrite(form.requestPairs[kSlaveField].decimal, "256");
  EXPECT_EQ(events.take(), (Texts{"Edit3=256", "  Timer2", "  Edit2=100"}));
}

TEST_F(Timers, AnErrorInATickGoesToAMessageBoxAndTheTimerGoesOn) {
  form.filePollTimer.setEnabled(false);  // its file poll would add messages of its own
  form.latchResetTimer.OnTimer = [](TObject*) { throw std::runtime_error("tick failed"); };
  form.latchResetTimer.setEnabled(true);
  platform.advance(milliseconds(10000));
  EXPECT_EQ(messages(), (Texts{"tick failed", "tick failed"}));
}

}  // namespace
}  // namespace quellarn
