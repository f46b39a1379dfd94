/*
 * Runs the form's timer handlers and its two timer-switching buttons in time the tests advance by
 * hand, so a tick falls on an exact millisecond. The fixture logs the presses of three buttons in
 * one recorder, and the tests read their order and number from it. The caption table sets a
 * button's caption and the timer's state, clicks once and checks both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "access_form.h"
#include "support/event_recorder.h"
#include "platform/cp1250.h"

namespace quellarn {
namespace {

using namespace std::chrono_literals;

// Logs the presses of the buttons the timer handlers press; each press does its own work too.
class TimerHandlers : public AccessForm {
 protected:
  TimerHandlers() {
    for (TButton* button : {&form.sendButton, &form.filePollButton, &form.listAssignmentsButton})
      presses.watch(*button);
  }
  const std::vector<std::string>& pressed() const { return presses.log(); }
  EventRecorder presses;
};

TEST_F(TimerHandlers, Timer1TickPressesSendFilePollAndListingInOrder) {
  form.sendTimer.setEnabled(true);
  platform.advance(4999ms);
  EXPECT_TRUE(pressed().empty());
  platform.advance(1ms);
  EXPECT_EQ(pressed(), (std::vector<std::string>{"Button8", "Button11", "Button6"}));
  platform.advance(5000ms);
  // The second tick adds three more presses: 3 + 3 = 6.
  EXPECT_EQ(pressed().size(), 6u);
}

TEST_F(TimerHandlers, Timer3IsOffAndItsHandlerOnlyResetsTheCardLatch) {
  EXPECT_FALSE(form.latchResetTimer.Enabled());
  // Set to "1" first so that the reset to "0" shows; the timer is off, so the handler is called
  // directly.
  form.cardLatch.setText("1");
  form.Timer3Timer(&form.latchResetTimer);
  EXPECT_EQ(form.cardLatch.Text(), "0");
  EXPECT_TRUE(pressed().empty());
}

struct CaptionCase {
  const char* name;
  bool button10;        // else Button9
  const char* caption;  // UTF-8; nullptr: the design caption
  bool timerBefore;
  // nullptr: the click must leave the caption as it was before.
  const char* captionAfter;
  bool timerAfter;
  int sends;
};

void PrintTo(const CaptionCase& c, std::ostream* out) { *out << c.name; }

class TimerButtons : public TimerHandlers, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(TimerButtons, SwitchTimer1ByTheirOwnCaption) {
  const CaptionCase& c = GetParam();
  TButton& button = c.button10 ? form.eventsButton : form.delayedSendButton;
  // The table's texts are UTF-8 and the captions cp1250, so a text is converted before it is set
  // or compared.
  const std::string before = c.caption ? cp1250(c.caption) : button.Caption();
  button.setCaption(before);
  form.sendTimer.setEnabled(c.timerBefore);

  button.Click();

  EXPECT_EQ(button.Caption(), c.captionAfter ? cp1250(c.captionAfter) : before);
  EXPECT_EQ(form.sendTimer.Enabled(), c.timerAfter);
  // No time passes in this test, so a Button8 press can only come from the click, not from a tick.
  EXPECT_EQ(std::ranges::count(pressed(), "Button8"), c.sends);
}

// Both buttons share the stop caption "Ukončit", but each goes back to its own start caption.
INSTANTIATE_TEST_SUITE_P(
    Captions, TimerButtons,
    ::testing::Values(CaptionCase{"EventsStartSwitchesOnAndSends", true, "Události - Start", false, "Ukončit", true, 1},
                    CaptionCase{"EventsStartWithTimerRunning", true, "Události - Start", true, "Ukončit", true, 1},
                    CaptionCase{"EventsStopSwitchesOff", true, "Ukončit", true, "Události - Start", false, 0},
                    CaptionCase{"EventsOtherCaptionNothing", true, "Start", true, nullptr, true, 0},
                    CaptionCase{"SendEvery2sSwitchesOnWithoutSending", false, "Odeslat po 2s.", false, "Ukončit",
                                true, 0},
                    CaptionCase{"SendEvery2sStopSwitchesOff", false, "Ukončit", true, "Odeslat po 2s.", false, 0},
                    CaptionCase{"SendEvery2sDesignCaptionNothing", false, nullptr, false, nullptr, false, 0},
                    CaptionCase{"SendEvery2sOtherCaptionNothing", false, "Události - Start", true, nullptr, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerHandlers, EventsButtonTwiceAfterStartKeepsTheRunningIntervalThenStops) {
  form.sendTimer.setEnabled(true);
  platform.advance(3000ms);
  form.eventsButton.Click();  // sends at once; the timer keeps its interval
  EXPECT_EQ(pressed().size(), 1u);
  // The tick still comes at 3000 + 2000 = 5000 ms and adds three presses to the click's one, 1 + 3
  // = 4; a restarted interval would end only at 8000 ms.
  platform.advance(2000ms);
  EXPECT_EQ(pressed().size(), 4u);
  form.eventsButton.Click();
  EXPECT_FALSE(form.sendTimer.Enabled());
  EXPECT_EQ(form.eventsButton.Caption(), cp1250("Události - Start"));
  platform.advance(20000ms);
  EXPECT_EQ(pressed().size(), 4u);
  EXPECT_TRUE(form.filePollTimer.Enabled());
}

}  // namespace
}  // namespace quellarn
