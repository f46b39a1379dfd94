/*
 * Checks where the simulator's window goes beside the master's on screens of different sizes. Each
 * PlaceCase gives a screen and the expected place as text; the test takes the master's place from
 * its form description and asks for 1100 by 650.
 */
#include "sim/window_place.h"

#include <gtest/gtest.h>

#include <string>

#include "window/form_description.h"

namespace quellarn::sim {
namespace {

std::string shown(const Place& place) {
  return std::to_string(place.left) + "," + std::to_string(place.top) + " " + std::to_string(place.width) + "x" +
         std::to_string(place.height);
}

struct PlaceCase {
  const char* name;
  Place screen;
  std::string place;
};
void PrintTo(const PlaceCase& row, std::ostream* out) { *out << row.name; }

class BesideTheMaster : public ::testing::TestWithParam<PlaceCase> {};

// The master's window as the program places it, and the simulator's own size.
TEST_P(BesideTheMaster, StandsToItsRightWithoutCoveringIt) {
  const Place master = form1Description().place;
  const Place place = placeBeside(master, GetParam().screen, 1100, 650);
  EXPECT_EQ(shown(place), GetParam().place);
  EXPECT_GE(place.left, master.left + master.width);
}

// The window starts at 960,113 and gives way to the screen's edges: 1920 - 960 leaves 960 wide,
// 700 - 113 leaves 587 high. At 1280 only 320 would be left, so half of 1100, 550, holds. The
// offset screen ends at 100 + 1920 = 2020, hence 1060.
INSTANTIATE_TEST_SUITE_P(
    Screens, BesideTheMaster,
    ::testing::Values(PlaceCase{"RoomForAll", {0, 0, 2560, 1440}, "960,113 1100x650"},
                      PlaceCase{"FullHdNarrowsIt", {0, 0, 1920, 1080}, "960,113 960x650"},
                      PlaceCase{"PanelAtTheBottomShortensIt", {0, 0, 1920, 700}, "960,113 960x587"},
                      PlaceCase{"SmallScreenNoLessThanHalf", {0, 0, 1280, 600}, "960,113 550x487"},
                      PlaceCase{"TinyScreenLetsItOverhang", {0, 0, 1024, 600}, "960,113 550x487"},
                      PlaceCase{"ScreenOffsetOnTheDesktop", {100, 50, 1920, 1080}, "960,113 1060x650"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quellarn::sim
