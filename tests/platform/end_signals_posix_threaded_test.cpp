// The system's end signals on the window-less loop: SIGTERM and SIGINT sent to the process.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/close_on_end_request.h"
#include "platform/system_loop_fixture.h"
#include "support/hang_guard.h"

namespace quellarn {
namespace {

using namespace std::chrono_literals;
using SystemClock = std::chrono::steady_clock;

volatile sig_atomic_t signalsBefore = 0;
void countSignal(int) { signalsBefore = signalsBefore + 1; }

// A signal sent to the process may reach its handler a little later, on another thread.
bool counted(int expected) {
  const auto deadline = SystemClock::now() + 5s;
  while (signalsBefore != expected && SystemClock::now() < deadline) std::this_thread::sleep_for(1ms);
  return signalsBefore == expected;
}

class EndSignals : public testing::SystemLoop, public ::testing::WithParamInterface<int> {};

// SIGTERM and SIGINT take the close path while the request is taken; then the earlier handling is back.
TEST_P(EndSignals, TakeTheClosePathWhileTheRequestIsTaken) {
  const testing::HangGuard guard("end signal");
  const int signal = GetParam();
  struct sigaction counting {};
  counting.sa_handler = countSignal;
  struct sigaction original {};
  ASSERT_EQ(::sigaction(signal, &counting, &original), 0);
  signalsBefore = 0;
  {
    const CloseOnEndRequest endRequest(loop);
    int closes = 0;
    loop.setCloseHandler([&] {
      ++closes;
      loop.quit();
    });
    ASSERT_EQ(::kill(::getpid(), signal), 0);
    loop.run();
    EXPECT_EQ(closes, 1);
  }
  EXPECT_EQ(signalsBefore, 0);
  ASSERT_EQ(::kill(::getpid(), signal), 0);
  EXPECT_TRUE(counted(1)) << "the earlier handler is not back";
  ::sigaction(signal, &original, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignals, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM ? "Sigterm" : "Sigint");
                         });

}  // namespace
}  // namespace quellarn
