#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_fixture.h"

namespace quellarn {
namespace {

using testing_access::FormFixture;

// Every text Memo6 takes, in order: each one is a run of its change handler.
class CardField : public FormFixture {
 protected:
  CardField() {
    form.Memo6.observe([this](Property property) {
      if (property == Property::Text) memo6Changes.push_back(form.Memo6.Text());
    });
  }
  std::vector<std::string> memo6Changes;
};

struct CardCase {
  const char* name;
  std::string memo6Before;
  std::string edit15;
  std::vector<std::string> memo6Changes;
};

void PrintTo(const CardCase& c, std::ostream* out) { *out << c.name; }

class CardFieldCases : public CardField, public testing::WithParamInterface<CardCase> {};

TEST_P(CardFieldCases, WorkerCodeIntoMemo6) {
  const CardCase& c = GetParam();
  form.Memo6.setText(c.memo6Before);
  memo6Changes.clear();
  form.Edit15.setText(c.edit15);
  EXPECT_EQ(memo6Changes, c.memo6Changes);
  const std::string expected = c.memo6Changes.empty() ? c.memo6Before : c.memo6Changes.back();
  EXPECT_EQ(form.Memo6.Text(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Edit15, CardFieldCases,
    testing::Values(CardCase{"KnownCardPassesThroughEmpty", "0", "16324739", {"", "100"}},
                    CardCase{"KnownCardIntoEmptyMemo", "", "16324739", {"100"}},
                    CardCase{"NextCardReplacesWorker", "200", "16319347", {"", "300"}},
                    CardCase{"SevenCharacters", "0", "1632473", {}},
                    CardCase{"NineCharacters", "0", "163247391", {}},
                    CardCase{"EmptyText", "0", "", {}},
                    CardCase{"UnknownCardKeepsWorker", "200", "12345678", {}},
                    CardCase{"DigitsThenLetter", "0", "1632473x", {}},
                    CardCase{"LeadingBlankShortensNumber", "0", " 1632473", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardField, SameCardAgainAfterAnotherTextLooksUpAgain) {
  form.Memo6.setText("");
  memo6Changes.clear();
  form.Edit15.setText("16324739");
  form.Edit15.setText("x");
  form.Edit15.setText("16324739");
  EXPECT_EQ(memo6Changes, (std::vector<std::string>{"100", "", "100"}));

  // The same text written again is no change of Edit15.
  form.Edit15.setText("16324739");
  EXPECT_EQ(memo6Changes.size(), 3u);
}

TEST(CardTableSetting, TheWindowUsesTheTableItIsGiven) {
  ManualPlatform platform;
  TForm1 form{FormServices{platform, platform, {{12345678, 7}, {-1234567, 42}}}};
  form.Memo6.setText("");
  form.Edit15.setText("16324739");  // shipped, but not in this table
  EXPECT_EQ(form.Memo6.Text(), "");
  form.Edit15.setText("12345678");
  EXPECT_EQ(form.Memo6.Text(), "7");
  form.Edit15.setText("-1234567");  // compared as a signed number
  EXPECT_EQ(form.Memo6.Text(), "42");
}

}  // namespace
}  // namespace quellarn
