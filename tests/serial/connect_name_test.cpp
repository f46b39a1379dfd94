/*
 * Runs connectNumber over a table of port texts and checks the number text it gives back. In the
 * rows the length alone decides: four characters give the last one, five give the last two, and
 * other lengths return the previous number passed in. The characters themselves are not checked,
 * so "COM 5" gives " 5" with its space.
 */
#include "serial/connect_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quellarn {
namespace {

struct NameCase {
  const char* name;
  std::string portText;
  std::string previous;
  std::string number;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class ConnectNumber : public ::testing::TestWithParam<NameCase> {};

TEST_P(ConnectNumber, FollowsTheLengthOfTheWholeText) {
  const NameCase& c = GetParam();
  EXPECT_EQ(connectNumber(c.portText, c.previous), c.number);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ConnectNumber,
    ::testing::Values(NameCase{"FourCharacters", "COM7", "3", "7"}, NameCase{"FiveCharacters", "COM12", "3", "12"},
                      NameCase{"PrefixNeverLookedAtLowerCase", "com7", "3", "7"},
                      NameCase{"PrefixNeverLookedAtAnyText", "xyz7", "3", "7"},
                      NameCase{"FiveCharactersTakenAsTheyAre", "COM 5", "3", " 5"},
                      NameCase{"SixCharactersKeepThePrevious", "COM123", "3", "3"},
                      NameCase{"ThreeCharactersKeepThePrevious", "COM", "3", "3"},
                      NameCase{"EmptyKeepsThePrevious", "", "3", "3"},
                      NameCase{"OneCharacterKeepsThePrevious", "7", "3", "3"},
                      NameCase{"DesignTextKeepsTheStartingNumber", "ComboBox1", std::string(kNoPortNumber), "xx"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quellarn
