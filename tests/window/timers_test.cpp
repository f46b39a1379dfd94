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
    events.watch(form.Timer1);
    events.watch(form.Timer3);
  }
  // How many ticks the next `ms` milliseconds bring.
  std::size_t ticksIn(int ms) {
    platform.advance(milliseconds(ms));
    return events.take().size();
  }

  EventRecorder events;
};

TEST_F(Timers, OnlyTheFilePollTimerRunsByDesign) {
  events.watch(form.Timer2);
  EXPECT_EQ(form.Timer2.Interval(), 5000);
  EXPECT_EQ(ticksIn(4999), 0U);
  EXPECT_EQ(events.take(), Texts{});
  platform.advance(milliseconds(1));
  EXPECT_EQ(events.take(), Texts{"Timer2"});
  platform.advance(milliseconds(10000));
  EXPECT_EQ(events.take(), (Texts{"Timer2", "Timer2"}));
}

TEST_F(Timers, ADisabledTimerFiresNothing) {
  EXPECT_EQ(ticksIn(20000), 0U);
  form.Timer1.setEnabled(true);
  EXPECT_EQ(ticksIn(5000), 1U);
  form.Timer1.setEnabled(false);
  EXPECT_EQ(ticksIn(20000), 0U);
}

TEST_F(Timers, SwitchingOnARunningTimerKeepsItsInterval) {
  form.Timer1.setEnabled(true);
  platform.advance(milliseconds(3000));
  form.Timer1.setEnabled(true);
  EXPECT_EQ(platform.activeTimers(), 2);  // Timer1 and Timer2
  EXPECT_EQ(ticksIn(2000), 1U);           // five seconds after the first switch
  EXPECT_EQ(ticksIn(4999), 0U);
  EXPECT_EQ(ticksIn(1), 1U);
}

TEST_F(Timers, SwitchingOnAgainAfterOffStartsANewInterval) {
  form.Timer1.setEnabled(true);
  platform.advance(milliseconds(3000));
  form.Timer1.setEnabled(false);
  form.Timer1.setEnabled(true);
  EXPECT_EQ(ticksIn(4999), 0U);
  EXPECT_EQ(ticksIn(1), 1U);
}

TEST_F(Timers, TicksMissedWhileTheWindowThreadWasBusyArriveOnce) {
  form.Timer1.setEnabled(true);
  platform.jump(milliseconds(17000));  // three intervals pass without a chance to tick
  EXPECT_EQ(ticksIn(0), 1U);
  EXPECT_EQ(ticksIn(4999), 0U);  // the next interval counts from the late tick
  EXPECT_EQ(ticksIn(1), 1U);
}

TEST_F(Timers, ATickRunsWhileAMessageBoxIsOpen) {
  events.watch(form.Timer2);
  events.watch(form.Edit3);
  events.watch(form.Edit2);
  platform.setModalScript([this](const std::string&) { platform.advance(milliseconds(5000)); });
  form.operatorWrite(form.Edit3, "256");
  EXPECT_EQ(events.take(), (Texts{"Edit3=256", "  Timer2", "  Edit2=100"}));
}

TEST_F(Timers, AnErrorInATickGoesToAMessageBoxAndTheTimerGoesOn) {
  form.Timer3.OnTimer = [](TObject*) { throw std::runtime_error("tick failed"); };
  form.Timer3.setEnabled(true);
  platform.advance(milliseconds(10000));
  EXPECT_EQ(messages(), (Texts{"tick failed", "tick failed"}));
}

}  // namespace
}  // namespace quellarn
