// The web application ends a worker's work: the master switches that worker's coil off and exports the others.
#include <gtest/gtest.h>

#include "running_site.h"

namespace quellarn::e2e {
namespace {

TEST(EndOfWork, SwitchesTheWorkersCoilOffAndLeavesHimOutOfTheExport) {
  RunningSite site({"--assign", "200", "1", "2"});
  ASSERT_TRUE(site.runUntil([&] { return site.exported().rows.size() == 1; }, kFilePollTime));
  // Worker 100 is the last assignment recorded: the switch-off takes its cubicle and line.
  site.sim("assign 100 1 1");
  ASSERT_TRUE(site.runUntil([&] { return site.exported().rows.size() == 2; }, kFilePollTime));
  site.sim("present 16324739");
  ASSERT_TRUE(site.runUntil([&] { return site.coilsOn() == std::set<int>{1}; }, kCardRoadTime));

  site.sim("end 100");
  ASSERT_TRUE(site.runUntil([&] { return site.coilsOn().empty(); }, kCardRoadTime))
      << "coils on: " << site.sim("coils").back();
  EXPECT_EQ(site.exported().rows, (std::vector<std::string>{"200 1 2"}));
  EXPECT_GE(requestsStartingWith(site.frames(), "coil 1 off"), 1);
}

}  // namespace
}  // namespace quellarn::e2e
