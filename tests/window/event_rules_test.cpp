/*
 * Checks the order in which a form's controls run their handlers, by comparing a recorded trace
 * with the expected lines. A test puts controls under watch, then either writes to them directly,
 * as the program does, or goes through the operator calls, which respect disabled and hidden
 * controls. Each trace line is the control's name with its new text, or the name alone for a
 * press, indented two spaces per level of nesting. take() hands over the lines so far and starts
 * afresh, so each expectation covers just the steps since the previous one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/event_recorder.h"
#include "support/form_fixture.h"

namespace quellarn {
namespace {

using Texts = std::vector<std::string>;

class EventRules : public ::testing::Test, protected FormFixture {
 protected:
  EventRecorder events;
};

TEST_F(EventRules, AWriteFiresOnlyWhenTheTextDiffers) {
  events.watch(form.requestPairs[kSlaveField].decimal);
  form.requestPairs[kSlaveField].decimal.setText("00");  // differs from the design text
  EXPECT_EQ(events.take(), Texts{"Edit3=00"});
  form.requestPairs[kSlaveField].decimal.setText("00");
  EXPECT_EQ(events.take(), Texts{});
  form.requestPairs[kSlaveField].decimal.setText("01");
  EXPECT_EQ(events.take(), Texts{"Edit3=01"});
}

TEST_F(EventRules, EveryAppendFiresAndItsHandlerSeesTheTextSoFar) {
  // Emptied before the watch begins, so this write leaves no line in the trace.
  form.receiveLog.setText("");
  events.watch(form.receiveLog);
  form.receiveLog.append(" ");
  form.receiveLog.append(" ");
  form.receiveLog.append("12");
  EXPECT_EQ(events.take(), (Texts{"Memo1= ", "Memo1=  ", "Memo1=  12"}));
}

TEST_F(EventRules, HandlersNestDepthFirstInsideTheWrite) {
  // A handler that writes two fields, the first of which has a handler of its own.
  form.cardLatch.OnChange = [this](TObject*) {
    // This write runs its own handler to the end, setting Edit10 to "00", before the next
    // statement runs. That is why Edit10 stands four spaces deep and ahead of Edit17 in the
    // expected trace.
    form.requestPairs[kDataBytesField].decimal.setText("0000");
    form.byteDigit.setText("after");
  };
  for (TTextControl* control : {&form.cardLatch, &form.requestPairs[kDataBytesField].decimal,
                                &form.requestPairs[kDataBytesField].hex, &form.byteDigit}) {
    events.watch(*control);
  }
  form.cardLatch.setText("1");
  EXPECT_EQ(events.take(), (Texts{"Edit16=1", "  Edit11=0000", "    Edit10=00", "  Edit17=after"}));
}

TEST_F(EventRules, APressRunsTheClickHandlerEvenOfAnInvisibleOrDisabledButton) {
  // Both conditions are needed for the test to mean anything: the button must be hidden and must
  // have a handler to run.
  ASSERT_FALSE(form.listAssignmentsButton.Visible());
  ASSERT_TRUE(form.listAssignmentsButton.OnClick);
  events.watch(form.listAssignmentsButton);
  form.listAssignmentsButton.Click();
  form.listAssignmentsButton.setEnabled(false);
  form.listAssignmentsButton.Click();
  EXPECT_EQ(events.take(), (Texts{"Button6", "Button6"}));
}

TEST_F(EventRules, TheOperatorCannotReachWhatIsDisabledOrHidden) {
  std::string keys;
  form.terminalLine.OnKeyPress = [&](TObject*, char& key) { keys += key; };
  events.watch(form.terminalLine);
  events.watch(form.receiveLog);
  events.watch(form.terminalSendButton);
  events.watch(form.listAssignmentsButton);
  events.watch(form.sendButton);

  // Disabling the group box is enough to block the controls inside it, though none of them is
  // disabled itself.
  form.communication.setEnabled(false);
  form.operatorWrite(form.terminalLine, "typed");
  form.operatorKeyPress(form.terminalLine, 'a');
  form.operatorWrite(form.receiveLog, "typed");  // two group boxes deep
  form.operatorClick(form.terminalSendButton);
  form.operatorClick(form.listAssignmentsButton);  // invisible
  form.sendButton.setEnabled(false);
  form.operatorClick(form.sendButton);
  EXPECT_EQ(events.take(), Texts{});
  // A key press leaves no line in the trace, so the string filled by the lambda is the only
  // evidence of it.
  EXPECT_EQ(keys, "");

  form.terminalLine.setText("1304011371");  // the system still writes
  EXPECT_EQ(events.take(), Texts{"Edit1=1304011371"});

  form.communication.setEnabled(true);
  form.operatorKeyPress(form.terminalLine, 'a');
  form.operatorWrite(form.terminalLine, "a");
  form.operatorClick(form.terminalSendButton);
  const Texts reached = events.take();
  // Guards the range below, which needs two elements; whatever the click's own handler adds after
  // them is left open.
  ASSERT_GE(reached.size(), 2U);
  EXPECT_EQ(Texts(reached.begin(), reached.begin() + 2), (Texts{"Edit1=a", "Button1"}));
  EXPECT_EQ(keys, "a");
}

TEST_F(EventRules, AnErrorEndsTheEventItLeavesAndTheNextEventRuns) {
  form.operatorWrite(form.requestPairs[kSlaveField].decimal, "abc");
  EXPECT_EQ(messages(), Texts{"'abc' is not a valid integer value"});
  // The failed conversion leaves the handler before it writes the hex field, which keeps its
  // design text.
  EXPECT_EQ(form.requestPairs[kSlaveField].hex.Text(), "Edit2");
  form.operatorWrite(form.requestPairs[kSlaveField].decimal, "7");
  EXPECT_EQ(form.requestPairs[kSlaveField].hex.Text(), "07");
}

TEST_F(EventRules, AnErrorInANestedHandlerEndsTheOuterOneToo) {
  form.dispatch().run([this] { form.loadPreset({"1", "x", "4", "1", "0", "0", "0"}); });
  EXPECT_EQ(messages(), Texts{"'x' is not a valid integer value"});
  EXPECT_EQ(form.requestPairs[kSlaveField].hex.Text(), "01");
  // The text is stored before its handler runs, so the refused "x" stays in the field.
  EXPECT_EQ(form.requestPairs[kFunctionField].decimal.Text(), "x");
  EXPECT_EQ(form.requestPairs[kFunctionField].hex.Text(), "Edit4");
  // The rest of the preset was never written.
  EXPECT_EQ(form.requestPairs[kStartRegisterField].decimal.Text(), "Edit7");
}

}  // namespace
}  // namespace quellarn
