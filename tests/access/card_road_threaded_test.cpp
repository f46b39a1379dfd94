// The road of one card read, from the card number field to the coil command on the wire and the poll request's
// return, with the real poll thread on the manual clock.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/form_fixture.h"

namespace quellarn {
namespace {

using std::chrono::milliseconds;
using Texts = std::vector<std::string>;

class CardRoad : public ::testing::Test, protected FormFixture {};

TEST_F(CardRoad, AKnownCardSwitchesItsWorkersCoilAndThePollRequestReturns) {
  quietSite();
  put("rozSQLpracovnik.txt", "100");
  put("rozSQLkobka.txt", "1");
  put("rozSQLlinka.txt", "1");
  form.dispatch().run([this] { form.FormCreate(&form); });
  form.filePollButton.Click();  // the web application's assignment 100/1/1 is taken over
  ASSERT_NE(form.assignments().findAssignment("100"), nullptr);

  openPort();
  form.sendButton.Click();  // the first send frees the poller
  ASSERT_EQ(form.pollPauseCount(), 0);
  platform.advance(milliseconds(2000));
  ASSERT_EQ(decimalTexts(form), (Texts{"1", "3", "4", "1", "00", "00", "00"}));

  form.cardNumber.setText("16324739");
  EXPECT_EQ(form.workerField.Text(), "100");
  EXPECT_EQ(decimalTexts(form), (Texts{"1", "15", "1", "1", "2", "255", "0"}));
  EXPECT_EQ(hexTexts(form), (Texts{"01", "0F", "0001", "0001", "02", "FF", "00"}));
  EXPECT_EQ(form.pollPauseCount(), 1);

  port.clear();
  form.sendButton.Click();
  EXPECT_EQ(port.hexBlocks(), Texts{"01 0F 00 01 00 01 02 FF 00 A7 3D"});
  EXPECT_EQ(form.pollPauseCount(), 0);

  // The pause caught the poller in its short wait after the load: a full cycle follows before the next load.
  platform.advance(milliseconds(2199));
  EXPECT_EQ(decimalTexts(form), (Texts{"1", "15", "1", "1", "2", "255", "0"}));
  platform.advance(milliseconds(1));
  EXPECT_EQ(decimalTexts(form), (Texts{"1", "3", "4", "1", "00", "00", "00"}));
}

}  // namespace
}  // namespace quellarn
