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
  events.watch(form.Edit3);
  form.Edit3.setText("00");  // differs from the design text
  EXPECT_EQ(events.take(), Texts{"Edit3=00"});
  form.Edit3.setText("00");
  EXPECT_EQ(events.take(), Texts{});
  form.Edit3.setText("01");
  EXPECT_EQ(events.take(), Texts{"Edit3=01"});
}

TEST_F(EventRules, EveryAppendFiresAndItsHandlerSeesTheTextSoFar) {
  form.Memo1.setText("");
  events.watch(form.Memo1);
  form.Memo1.append(" ");
  form.Memo1.append(" ");
  form.Memo1.append("12");
  EXPECT_EQ(events.take(), (Texts{"Memo1= ", "Memo1=  ", "Memo1=  12"}));
}

TEST_F(EventRules, HandlersNestDepthFirstInsideTheWrite) {
  // A handler that writes two fields, the first of which has a handler of its own.
  form.Edit16.OnChange = [this](TObject*) {
    form.Edit11.setText("0000");
    form.Edit17.setText("after");
  };
  for (TTextControl* control : {&form.Edit16, &form.Edit11, &form.Edit10, &form.Edit17}) events.watch(*control);
  form.Edit16.setText("1");
  EXPECT_EQ(events.take(), (Texts{"Edit16=1", "  Edit11=0000", "    Edit10=00", "  Edit17=after"}));
}

TEST_F(EventRules, APressRunsTheClickHandlerEvenOfAnInvisibleOrDisabledButton) {
  ASSERT_FALSE(form.Button6.Visible());
  ASSERT_TRUE(form.Button6.OnClick);
  events.watch(form.Button6);
  form.Button6.Click();
  form.Button6.setEnabled(false);
  form.Button6.Click();
  EXPECT_EQ(events.take(), (Texts{"Button6", "Button6"}));
}

TEST_F(EventRules, TheOperatorCannotReachWhatIsDisabledOrHidden) {
  std::string keys;
  form.Edit1.OnKeyPress = [&](TObject*, char& key) { keys += key; };
  events.watch(form.Edit1);
  events.watch(form.Memo1);
  events.watch(form.Button1);
  events.watch(form.Button6);
  events.watch(form.Button8);

  form.GroupBox3.setEnabled(false);
  form.operatorWrite(form.Edit1, "typed");
  form.operatorKeyPress(form.Edit1, 'a');
  form.operatorWrite(form.Memo1, "typed");  // two group boxes deep
  form.operatorClick(form.Button1);
  form.operatorClick(form.Button6);  // invisible
  form.Button8.setEnabled(false);
  form.operatorClick(form.Button8);
  EXPECT_EQ(events.take(), Texts{});
  EXPECT_EQ(keys, "");

  form.Edit1.setText("1304011371");  // the system still writes
  EXPECT_EQ(events.take(), Texts{"Edit1=1304011371"});

  form.GroupBox3.setEnabled(true);
  form.operatorKeyPress(form.Edit1, 'a');
  form.operatorWrite(form.Edit1, "a");
  form.operatorClick(form.Button1);
  const Texts reached = events.take();
  ASSERT_GE(reached.size(), 2U);
  EXPECT_EQ(Texts(reached.begin(), reached.begin() + 2), (Texts{"Edit1=a", "Button1"}));
  EXPECT_EQ(keys, "a");
}

TEST_F(EventRules, AnErrorEndsTheEventItLeavesAndTheNextEventRuns) {
  form.operatorWrite(form.Edit3, "abc");
  EXPECT_EQ(messages(), Texts{"'abc' is not a valid integer value"});
  EXPECT_EQ(form.Edit2.Text(), "Edit2");
  form.operatorWrite(form.Edit3, "7");
  EXPECT_EQ(form.Edit2.Text(), "07");
}

TEST_F(EventRules, AnErrorInANestedHandlerEndsTheOuterOneToo) {
  form.dispatch().run([this] { form.loadPreset({"1", "x", "4", "1", "0", "0", "0"}); });
  EXPECT_EQ(messages(), Texts{"'x' is not a valid integer value"});
  EXPECT_EQ(form.Edit2.Text(), "01");
  EXPECT_EQ(form.Edit5.Text(), "x");
  EXPECT_EQ(form.Edit4.Text(), "Edit4");
  EXPECT_EQ(form.Edit7.Text(), "Edit7");  // the rest of the preset was never written
}

}  // namespace
}  // namespace quellarn
