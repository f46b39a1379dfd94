/*
 * Checks how a card number typed or read into Edit15 becomes a worker code in Memo6. Writing the
 * card field runs the lookup at once, and a recorder notes each change of the worker field in
 * order, so the tests see the steps as well as the result. A known card empties the field before
 * filling it; other text leaves the worker alone. The last test builds a window with its own card
 * table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "access_form.h"
#include "support/event_recorder.h"

namespace quellarn {
namespace {


// Every run of Memo6's change handler, with the text it sees.
class CardField : public AccessForm {
 protected:
  CardField() { memo6.watch(form.workerField); }
  EventRecorder memo6;
};

struct CardCase {
  const char* name;
  std::string memo6Before;
  std::string edit15;
  std::vector<std::string> memo6Changes;
  std::string memo6After;
};

void PrintTo(const CardCase& c, std::ostream* out) { *out << c.name; }

class CardFieldCases : public CardField, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CardFieldCases, WorkerCodeIntoMemo6) {
  const CardCase& c = GetParam();
  form.workerField.setText(c.memo6Before);
  // The recorder has also noted the set-up write above; taking the log here leaves only what the
  // card number causes.
  memo6.take();
  form.cardNumber.setText(c.edit15);
  EXPECT_EQ(memo6.log(), c.memo6Changes);
  EXPECT_EQ(form.workerField.Text(), c.memo6After);
}

// An empty step appears only where there was a worker to clear, because writing the same text
// again is no change. The text with a leading blank has eight characters but reads as 1632473,
// which is no known card.
INSTANTIATE_TEST_SUITE_P(
    Edit15, CardFieldCases,
    ::testing::Values(CardCase{"KnownCardPassesThroughEmpty", "0", "16324739", {"Memo6=", "Memo6=100"}, "100"},
                    CardCase{"KnownCardIntoEmptyMemo", "", "16324739", {"Memo6=100"}, "100"},
                    CardCase{"NextCardReplacesWorker", "200", "16319347", {"Memo6=", "Memo6=300"}, "300"},
                    CardCase{"SevenCharacters", "0", "1632473", {}, "0"},
                    CardCase{"NineCharacters", "0", "163247391", {}, "0"},
                    CardCase{"EmptyText", "0", "", {}, "0"},
                    CardCase{"UnknownCardKeepsWorker", "200", "12345678", {}, "200"},
                    CardCase{"DigitsThenLetter", "0", "1632473x", {}, "0"},
                    CardCase{"LeadingBlankShortensNumber", "0", " 1632473", {}, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardField, SameCardAgainAfterAnotherTextLooksUpAgain) {
  form.workerField.setText("");
  memo6.take();
  form.cardNumber.setText("16324739");
  // This text leaves the worker at 100 but changes Edit15, so that writing the card number again
  // counts as a change.
  form.cardNumber.setText("x");
  form.cardNumber.setText("16324739");
  EXPECT_EQ(memo6.take(), (std::vector<std::string>{"Memo6=100", "Memo6=", "Memo6=100"}));

  // The same text written again is no change of Edit15.
  form.cardNumber.setText("16324739");
  EXPECT_TRUE(memo6.log().empty());
}

TEST(CardTableSetting, TheWindowUsesTheTableItIsGiven) {
  FormPlatform platform;
  FormServices services = platform.services();
  // The table has to be replaced before the window is built from these services.
  services.cardTable = {{12345678, 7}, {-1234567, 42}};
  TForm1 form{services};
  form.workerField.setText("");
  form.cardNumber.setText("16324739");  // shipped, but not in this table
  EXPECT_EQ(form.workerField.Text(), "");
  form.cardNumber.setText("12345678");
  EXPECT_EQ(form.workerField.Text(), "7");
  form.cardNumber.setText("-1234567");  // compared as a signed number
  EXPECT_EQ(form.workerField.Text(), "42");
}

}  // namespace
}  // namespace quellarn
