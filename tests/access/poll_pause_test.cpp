/*
 * Runs short strings of pauses and resumes against a fresh pause count and compares the final
 * value. The count starts at 1, so the poller stays paused until a first resume; above 0, each
 * resume takes back one pause.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "access/pause_count.h"
#include "support/manual_platform.h"

namespace quellarn {
namespace {

// The count alone: no thread need run for it.
struct CountCase {
  const char* name;
  std::string_view steps;  // 'p' pause, 'r' resume, from the created state
  int count;
};

void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class PauseCountSteps : public ::testing::TestWithParam<CountCase> {};

TEST_P(PauseCountSteps, AfterSteps) {
  ManualPlatform platform;
  PauseCount count(platform);
  for (char step : GetParam().steps) {
    if (step == 'p') count.pause();
    if (step == 'r') count.resume();
  }
  EXPECT_EQ(count.value(), GetParam().count);
}

// A resume at 0 is not saved up: "rrp" goes 1, 0, 0, 1. Six pauses after the first resume give 6,
// and the three resumes of one send leave 3. The split literals are joined into one string.
INSTANTIATE_TEST_SUITE_P(Steps, PauseCountSteps,
                         ::testing::Values(CountCase{"CreatedPaused", "", 1},
                                         CountCase{"FirstResumeFrees", "r", 0},
                                         CountCase{"ResumeAtZeroIsLost", "rrp", 1},
                                         CountCase{"SixPausesOneSendLeaveThree", "r" "pppppp" "rrr", 3},
                                         CountCase{"ThreePausesOneSendFree", "r" "ppp" "rrr", 0},
                                         CountCase{"NoUpperLimit", "r" "pppppppppppppppppppp", 20}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quellarn
