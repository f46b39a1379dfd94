// The web application's alarm request drives coil 13.
#include <gtest/gtest.h>

#include "running_site.h"

namespace quellarn::e2e {
namespace {

constexpr std::chrono::milliseconds kThreeTicks{16000};

TEST(Alarm, OnIsSentAtEveryTickInsteadOfThePollAndOffIsAcknowledgedWithTwo) {
  RunningSite site;
  site.sim("alarm on");
  ASSERT_TRUE(site.runUntil([&] { return site.coilsOn() == std::set<int>{13}; }, kFilePollTime));

  // While the request stays, each file poll loads the command again: the reader is not polled. (The first coil
  // reply reads like a card at the reader to the master, so one card-number read may come in between.)
  const std::size_t before = site.frames().size();
  site.runFor(kThreeTicks);
  const std::vector<Frame> all = site.frames();
  const std::vector<Frame> during(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  EXPECT_GE(requestsStartingWith(during, "coil 13 on"), 2);
  EXPECT_EQ(requestsStartingWith(during, "read reg 4"), 0);
  EXPECT_EQ(site.coilsOn(), std::set<int>{13});

  site.sim("alarm off");
  ASSERT_TRUE(site.runUntil([&] { return site.coilsOn().empty(); }, kFilePollTime));
  EXPECT_TRUE(site.runUntil([&] { return site.exported().alarmFile == "2"; }, kFilePollTime))
      << "poplach.txt: " << site.exported().alarmFile;
}

}  // namespace
}  // namespace quellarn::e2e
