// A card at the reader switches on the coil of its owner's current assignment.
#include <gtest/gtest.h>

#include <sstream>

#include "running_site.h"

namespace quellarn::e2e {
namespace {

struct ShippedCard {
  const char* name;
  const char* card;
  const char* assignment;  // worker, cubicle and line as the web application writes them
  int coil;                // of the access code worker + cubicle + line
};

// Every card of the shipped card table, each with an assignment whose access code has a row.
constexpr ShippedCard kShippedCards[] = {
    {"Worker100AtCubicle1Line1", "16324739", "100 1 1", 1},      // 102
    {"Worker200AtCubicle1Line2", "16320958", "200 1 2", 2},      // 203
    {"Worker300AtCubicle12Line24", "16319347", "300 12 24", 12},  // 336
};

void PrintTo(const ShippedCard& row, std::ostream* out) { *out << row.name; }

class CardRoad : public ::testing::TestWithParam<ShippedCard> {};

std::vector<std::string> assignOption(const std::string& assignment) {
  std::vector<std::string> options{"--assign"};
  std::istringstream codes(assignment);
  for (std::string code; codes >> code;) options.push_back(code);
  return options;
}

TEST_P(CardRoad, TheCardSwitchesOnTheCoilOfItsWorkersAssignment) {
  const ShippedCard& row = GetParam();
  RunningSite site(assignOption(row.assignment));
  site.sim(std::string("present ") + row.card);

  ASSERT_TRUE(site.runUntil([&] { return !site.coilsOn().empty(); }, kCardRoadTime));
  EXPECT_EQ(site.coilsOn(), (std::set<int>{row.coil}));
  EXPECT_EQ(site.exported().rows, (std::vector<std::string>{row.assignment}));
  const std::vector<Frame> frames = site.frames();
  EXPECT_GE(requestsStartingWith(frames, "read regs 2-3"), 1);
  EXPECT_GE(requestsStartingWith(frames, "coil " + std::to_string(row.coil) + " on"), 1);

  // Once the command has gone out often enough, the reader is polled again.
  const int polls = requestsStartingWith(site.frames(), "read reg 4");
  EXPECT_TRUE(site.runUntil([&] { return requestsStartingWith(site.frames(), "read reg 4") > polls; }, kCardRoadTime));
}

INSTANTIATE_TEST_SUITE_P(ShippedCards, CardRoad, ::testing::ValuesIn(kShippedCards),
                         [](const auto& info) { return std::string(info.param.name); });

// Two workers assigned one after the other, then their cards one after the other: both coils end up on.
TEST(CardRoadTwice, TwoWorkersAndTheirCardsInARowSwitchOnBothCoils) {
  RunningSite site;
  site.sim("assign 100 1 1");
  ASSERT_TRUE(site.runUntil([&] { return site.exported().rows.size() == 1; }, kFilePollTime));
  site.sim("assign 200 1 2");
  ASSERT_TRUE(site.runUntil([&] { return site.exported().rows.size() == 2; }, kFilePollTime));
  EXPECT_EQ(site.exported().rows, (std::vector<std::string>{"100 1 1", "200 1 2"}));

  site.sim("present 16324739");
  ASSERT_TRUE(site.runUntil([&] { return site.coilsOn() == std::set<int>{1}; }, kCardRoadTime));

  // The next card is read only once a poll has seen the reader empty.
  site.sim("remove");
  const int emptyReads = requestsStartingWith(site.frames(), "read reg 4 -> 1");
  ASSERT_TRUE(site.runUntil([&] { return requestsStartingWith(site.frames(), "read reg 4 -> 1") > emptyReads; },
                            kCardRoadTime));
  site.sim("present 16320958");
  ASSERT_TRUE(site.runUntil([&] { return site.coilsOn() == std::set<int>{1, 2}; }, kCardRoadTime))
      << "coils on: " << site.sim("coils").back();
}

}  // namespace
}  // namespace quellarn::e2e
