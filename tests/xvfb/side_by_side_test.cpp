#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "sim/child_process.h"
#include "support/temp_dir.h"
#include "virtual_screen.h"
#include "window/form_description.h"

namespace quellarn {
namespace {

using namespace std::chrono_literals;

// The simulator's window comes up beside Quellarn's, which always stands at the same place, so that neither covers
// the other's controls when both are started together.
TEST(SideBySide, TheSimulatorsWindowStandsRightOfQuellarnsAtTheSameHeight) {
  if (std::string_view(QUELLARN_XVFB_PROGRAM).empty() || std::string_view(QUELLARN_XDOTOOL_PROGRAM).empty()) {
    GTEST_SKIP() << "Xvfb or xdotool is not installed";
  }
  testing::VirtualScreen screen;
  testing::TempDir site;
  sim::testing::ChildProcess simulator({QUELLARN_SIM_PROGRAM, "--dir", site.path().string()});
  const std::vector<std::string> windows = screen.waitForWindows("^quellarn-sim: ", 10s);
  ASSERT_EQ(windows.size(), 1u);

  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  const std::string place = screen.placeOf(windows.front());
  ASSERT_EQ(std::sscanf(place.c_str(), "%d,%d %dx%d", &left, &top, &width, &height), 4) << place;
  const Place quellarn = form1Description().place;
  EXPECT_GT(left, quellarn.left + quellarn.width) << place;
  EXPECT_EQ(top, quellarn.top) << place;
}

}  // namespace
}  // namespace quellarn
