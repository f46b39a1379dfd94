#include <gtest/gtest.h>

#include <string_view>

#include "access/poll_thread.h"
#include "support/manual_platform.h"

namespace quellarn {
namespace {

// The count alone: the thread need not run for it.
struct CountCase {
  const char* name;
  std::string_view steps;  // 'p' pause, 'r' resume, from the created state
  int count;
};

void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class PauseCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(PauseCount, AfterSteps) {
  ManualPlatform platform;
  Tzapis poller(platform, platform, [](const RequestPreset&) {});
  for (char step : GetParam().steps) {
    if (step == 'p') poller.pause();
    if (step == 'r') poller.resume();
  }
  EXPECT_EQ(poller.pauseCount(), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Steps, PauseCount,
                         ::testing::Values(CountCase{"CreatedPaused", "", 1},
                                         CountCase{"FirstResumeFrees", "r", 0},
                                         CountCase{"ResumeAtZeroIsLost", "rrp", 1},
                                         CountCase{"SixPausesOneSendLeaveThree", "r" "pppppp" "rrr", 3},
                                         CountCase{"ThreePausesOneSendFree", "r" "ppp" "rrr", 0},
                                         CountCase{"NoUpperLimit", "r" "pppppppppppppppppppp", 20}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quellarn
