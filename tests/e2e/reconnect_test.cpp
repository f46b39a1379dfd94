// Disconnect and connect again while the loop runs: the reader is polled again and a card still gets through.
#include <gtest/gtest.h>

#include "running_site.h"

namespace quellarn::e2e {
namespace {

// Two ticks of the send timer, 5 s apart, and 1 s to spare.
constexpr std::chrono::milliseconds kTwoTicks{11000};

TEST(Reconnect, TheReaderIsPolledAgainAndACardSwitchesItsCoil) {
  RunningSite site({"--assign", "100", "1", "1"});
  ASSERT_TRUE(site.runUntil([&] { return requestsStartingWith(site.frames(), "read reg 4") >= 1; }, kCardRoadTime));

  site.click(site.form().disconnectButton);
  // Lets frames still on their way at the click reach the log first; the count taken after this
  // must then stand still for two more ticks.
  site.runFor(kTwoTicks);
  const std::size_t whileClosed = site.frames().size();
  site.runFor(kTwoTicks);
  EXPECT_EQ(site.frames().size(), whileClosed) << "frames reached the line while the port was closed";

  site.click(site.form().connectButton);
  ASSERT_FALSE(site.form().connectButton.Enabled()) << site.form().portStatus.Caption();
  // The log still holds the polls from before the disconnect, so only a count above this one
  // proves that polling resumed.
  const int polls = requestsStartingWith(site.frames(), "read reg 4");
  ASSERT_TRUE(site.runUntil([&] { return requestsStartingWith(site.frames(), "read reg 4") > polls; }, kCardRoadTime));

  site.sim("present 16324739");
  EXPECT_TRUE(site.runUntil([&] { return site.coilsOn() == std::set<int>{1}; }, kCardRoadTime))
      << "coils on: " << site.sim("coils").back();
}

}  // namespace
}  // namespace quellarn::e2e
