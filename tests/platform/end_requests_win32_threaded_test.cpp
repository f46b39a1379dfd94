// The console's end requests on the window-less loop: Ctrl+C given to a console of the test's own.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/close_on_end_request.h"
#include "platform/system_loop_fixture.h"
#include "support/hang_guard.h"

namespace quellarn {
namespace {

using namespace std::chrono_literals;
using SystemClock = std::chrono::steady_clock;

std::atomic<int> seenBefore = 0;
// The handling before the request is taken; it also keeps the test running when Ctrl+C comes.
BOOL WINAPI countControl(DWORD) {
  ++seenBefore;
  return TRUE;
}

// The handler runs on a thread that the console starts for the event, a little later.
bool counted(int expected) {
  const auto deadline = SystemClock::now() + 5s;
  while (seenBefore != expected && SystemClock::now() < deadline) std::this_thread::sleep_for(1ms);
  return seenBefore == expected;
}

class ConsoleEndRequests : public testing::SystemLoop {
 protected:
  ConsoleEndRequests() {
    ::FreeConsole();
    ::AllocConsole();
    ::SetConsoleCtrlHandler(countControl, TRUE);
    seenBefore = 0;
  }
  ~ConsoleEndRequests() override { ::SetConsoleCtrlHandler(countControl, FALSE); }
};

TEST_F(ConsoleEndRequests, CtrlCTakesTheClosePathWhileTheRequestIsTaken) {
  const testing::HangGuard guard("Ctrl+C");
  {
    const CloseOnEndRequest endRequest(loop);
    int closes = 0;
    loop.setCloseHandler([&] {
      ++closes;
      loop.quit();
    });
    ASSERT_TRUE(::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
    loop.run();
    EXPECT_EQ(closes, 1);
  }
  EXPECT_EQ(seenBefore, 0);
  ASSERT_TRUE(::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
  EXPECT_TRUE(counted(1)) << "the earlier handling is not back";
}

TEST_F(ConsoleEndRequests, OneLoopAtATimeTakesThem) {
  const CloseOnEndRequest endRequest(loop);
  EXPECT_THROW(CloseOnEndRequest{loop}, std::logic_error);
}

}  // namespace
}  // namespace quellarn
