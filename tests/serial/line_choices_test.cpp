/*
 * Checks the line-setting lists in both directions: the items and start-up selection that
 * fillLineLists gives them, the settings lineSettingsOf derives from item indexes, and the item
 * found again for a value. The case table and the loops rest on the item order pinned by the first
 * test, so inserting or moving an item shifts the indexes used further down. An index of -1 stands
 * for no selection in both directions.
 */
#include "serial/line_choices.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/cp1250.h"
#include "support/manual_form.h"

namespace quellarn {
namespace {

using Texts = std::vector<std::string>;

// Converts the items from code page 1250 to UTF-8, so that the Czech parity names can be compared
// with plain literals.
Texts utf8Items(const TComboBox& list) {
  Texts items;
  for (const std::string& item : list.Items()) items.push_back(utf8FromCp1250(item));
  return items;
}

TEST(LineLists, FilledWithTheirItemsAndStartUpSelection) {
  ManualForm window;
  TForm1& form = window.form;
  fillLineLists({form.baudRateList, form.stopBitsList, form.parityList, form.dataBitsList});

  EXPECT_EQ(utf8Items(form.baudRateList), (Texts{"110",    "300",    "600",    "1200",   "2400",    "4800",   "9600",
                                                 "14400",  "19200",  "38400",  "56000",  "57600",   "115200", "128000",
                                                 "230400", "256000", "460800", "921600", "1843200", "6250000"}));
  EXPECT_EQ(utf8Items(form.stopBitsList), (Texts{"1", "1/2", "2"}));
  EXPECT_EQ(utf8Items(form.parityList), (Texts{"Sudá", "Mark", "Žádná", "Lichá"}));
  EXPECT_EQ(utf8Items(form.dataBitsList), (Texts{"5", "6", "7", "8"}));

  // Indexes count from 0, so 6 is the seventh rate: 110, 300, 600, 1200, 2400, 4800, 9600.
  EXPECT_EQ(form.baudRateList.ItemIndex(), 6);
  EXPECT_EQ(form.baudRateList.Text(), "9600");
  EXPECT_EQ(form.stopBitsList.ItemIndex(), 0);
  EXPECT_EQ(form.stopBitsList.Text(), "1");
  EXPECT_EQ(form.parityList.ItemIndex(), 2);
  // The list holds code page 1250: Ž is 8E, á is E1.
  EXPECT_EQ(form.parityList.Text(),
            "\x8E\xE1"
            "dn\xE1");
  EXPECT_EQ(form.dataBitsList.ItemIndex(), 3);
  EXPECT_EQ(form.dataBitsList.Text(), "8");
}

struct SettingsCase {
  const char* name;
  int baudRate;
  int stopBits;
  int parity;
  bool checkParity;
  // An empty {} expects no baud rate, stop bits or parity, which is how an index of -1 or one past
  // the end of its list comes out.
  LineSettings expected;
};

void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }

class SelectedItems : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SelectedItems, GiveTheLineSettings) {
  const SettingsCase& c = GetParam();
  const LineSettings settings = lineSettingsOf(c.baudRate, c.stopBits, c.parity, c.checkParity);
  EXPECT_EQ(settings.baudRate, c.expected.baudRate);
  EXPECT_EQ(settings.stopBits, c.expected.stopBits);
  EXPECT_EQ(settings.parity, c.expected.parity);
  EXPECT_EQ(settings.checkParity, c.expected.checkParity);
}

INSTANTIATE_TEST_SUITE_P(
    Items, SelectedItems,
    ::testing::Values(
        SettingsCase{"StartUpItems", 6, 0, 2, false, {9600, StopBits::One, Parity::None, false}},
        SettingsCase{"FirstRate", 0, 0, 2, false, {110, StopBits::One, Parity::None, false}},
        SettingsCase{"LastRate", 19, 0, 2, false, {6250000, StopBits::One, Parity::None, false}},
        SettingsCase{"RateWithoutAStandardConstant", 13, 0, 2, false, {128000, StopBits::One, Parity::None, false}},
        SettingsCase{"OneAndAHalfStopBits", 6, 1, 2, false, {9600, StopBits::OneAndHalf, Parity::None, false}},
        SettingsCase{"TwoStopBits", 6, 2, 2, false, {9600, StopBits::Two, Parity::None, false}},
        SettingsCase{"Even", 6, 0, 0, false, {9600, StopBits::One, Parity::Even, false}},
        SettingsCase{"Mark", 6, 0, 1, false, {9600, StopBits::One, Parity::Mark, false}},
        SettingsCase{"Odd", 6, 0, 3, true, {9600, StopBits::One, Parity::Odd, true}},
        SettingsCase{"CheckParityAlone", 6, 0, 2, true, {9600, StopBits::One, Parity::None, true}},
        SettingsCase{"NothingSelectedLeavesThePortAsItIs", -1, -1, -1, false, {}},
        SettingsCase{"IndexBeyondTheListSelectsNothing", 20, 3, 4, false, {}}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

// Choosing a setting by its value finds the item that gives that value back, in every list.
TEST(ItemOfASetting, GivesBackItsSetting) {
  // The bound must match the length of the list, because the optional is dereferenced unchecked
  // and an index past the end would give an empty one. The other two settings get -1 to stay out
  // of the way. Item 6, for example, gives 9600, and baudRateItem(9600) must give 6 again.
  for (int item = 0; item < 20; ++item) {
    EXPECT_EQ(baudRateItem(*lineSettingsOf(item, -1, -1, false).baudRate), item) << item;
  }
  for (int item = 0; item < 3; ++item) {
    EXPECT_EQ(stopBitsItem(*lineSettingsOf(-1, item, -1, false).stopBits), item) << item;
  }
  for (int item = 0; item < 4; ++item) {
    EXPECT_EQ(parityItem(*lineSettingsOf(-1, -1, item, false).parity), item) << item;
  }
}

TEST(ItemOfASetting, IsNoneForARateTheListLacks) {
  // The lookup must be exact: 9601 is one above a listed rate, and 3000000 lies between the listed
  // 1843200 and 6250000, yet neither may settle on a neighbour.
  for (const unsigned rate : {0U, 9601U, 31250U, 3000000U}) EXPECT_EQ(baudRateItem(rate), -1) << rate;
}

}  // namespace
}  // namespace quellarn
