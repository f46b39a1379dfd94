// Both ways out of the program while a port is open, bytes keep coming in and the poller is paused, or while the
// line has stopped taking bytes: the window must go without waiting on a thread that waits for it, or on the line.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <ostream>
#include <stop_token>
#include <string>
#include <thread>

#include "serial/line_window.h"
#include "serial/pty_ports.h"
#include "support/file_bytes.h"

namespace quellarn {
namespace {

using namespace quellarn::testing;
using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock;

// The slave's end sending a byte every 2 ms, faster than the receiver takes them in, until the test is over.
class StreamingLine {
 public:
  explicit StreamingLine(PseudoTerminal& line)
      : thread_([&line](const std::stop_token& stop) {
          while (!stop.stop_requested()) {
            line.send(Bytes{0x07});
            std::this_thread::sleep_for(2ms);
          }
        }) {}

 private:
  std::jthread thread_;
};

// Ends the test program when what it guards hangs, instead of leaving the run to the test driver's time-out.
class HangGuard {
 public:
  HangGuard(std::chrono::seconds limit, const char* guarded)
      : thread_([limit, guarded](const std::stop_token& stop) {
          std::mutex mutex;
          std::condition_variable_any over;
          std::unique_lock lock(mutex);
          // Returns early only when the guarded steps are over.
          over.wait_for(lock, stop, limit, [] { return false; });
          if (stop.stop_requested()) return;
          std::fprintf(stderr, "%s hangs\n", guarded);
          std::abort();
        }) {}

 private:
  std::jthread thread_;
};

struct WayOut {
  const char* name;
  // Brings the poller into the paused state the window is left in.
  std::function<void(TForm1&, ManualPlatform&)> pausePoller;
  // On the window thread; the loop ends afterwards and the window is destroyed.
  std::function<void(TForm1&)> leave;
  bool quits;  // asks the loop to end and writes "0" into the assignment files
};

void PrintTo(const WayOut& c, std::ostream* out) { *out << c.name; }

void neverResumed(TForm1&, ManualPlatform&) {}
void pausedByACommandMidCycle(TForm1& form, ManualPlatform& platform) {
  form.Button8Click(&form.sendButton);
  platform.advance(1000ms);
  form.commands().loadAlarmOn();
}
void quitButton(TForm1& form) { form.operatorClick(form.quitButton); }
void closeTheWindow(TForm1& form) {
  form.dispatch().run([&form] { form.FormClose(&form); });
}

class WaysOut : public ::testing::TestWithParam<WayOut> {
 protected:
  struct AssignmentFile {
    const char* name;
    const char* written;  // by the web application
  };
  static constexpr AssignmentFile kAssignmentFiles[] = {
      {"rozSQLpracovnik.txt", "100"}, {"rozSQLkobka.txt", "1"}, {"rozSQLlinka.txt", "1"}};

  WaysOut() {
    site.quietSite();
    for (const AssignmentFile& file : kAssignmentFiles) site.put(file.name, file.written);
  }

  std::string fileBytes(const char* name) { return readBytes(site.exchangeDir.path() / name); }

  // Started, COM1 open, and the poller in the state the way out finds it.
  void startWithThePollerPaused(const WayOut& c) {
    TForm1& form = site.form();
    form.dispatch().run([&form] { form.FormCreate(&form); });
    site.connect("COM1");
    ASSERT_TRUE(form.port().isOpen());
    c.pausePoller(form, site.platform);
    ASSERT_GT(form.pollPauseCount(), 0);
  }

  // The way out ends the window within a second and leaves the assignment files as it should.
  void leaveWithinASecond(const WayOut& c) {
    const SteadyTime::time_point start = SteadyTime::now();
    {
      const HangGuard guard(std::chrono::seconds(10), "the way out");
      c.leave(site.form());
      site.destroy();
    }
    EXPECT_LT(elapsedSince(start), 1000ms);

    EXPECT_EQ(site.platform.quitRequested(), c.quits);
    for (const AssignmentFile& file : kAssignmentFiles) {
      EXPECT_EQ(fileBytes(file.name), c.quits ? "0" : file.written) << file.name;
    }
  }

  PtyPorts ports;
  LineWindow site{ports.ports()};
};

TEST_P(WaysOut, EndWithinASecond) {
  const WayOut& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(startWithThePollerPaused(c));

  const StreamingLine stream(ports.com(1));
  // The receiver is in full flow: it hands a piece over as soon as the last one is taken.
  int applied = 0;
  for (int round = 0; round < 100 && applied < 10; ++round) applied += site.platform.applyPosted(50ms);
  ASSERT_GE(applied, 10);

  leaveWithinASecond(c);
}

// The line has stopped taking bytes (flow control held off, a stuck adapter): the tick's send waits for the frame's
// time on the wire and a second, then gives it up, and the way out after it works as on a line that takes them.
TEST_P(WaysOut, EndWithinASecondAfterASendToAStalledLine) {
  const WayOut& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(startWithThePollerPaused(c));
  ports.com(1).stallOutput();

  {
    const HangGuard guard(std::chrono::seconds(10), "the send to the stalled line");
    const SteadyTime::time_point tick = SteadyTime::now();
    site.platform.advance(5000ms);
    EXPECT_GE(elapsedSince(tick), 1000ms) << "the tick sent nothing to wait for";
    EXPECT_LT(elapsedSince(tick), 1500ms);
  }

  leaveWithinASecond(c);
}

INSTANTIATE_TEST_SUITE_P(
    States, WaysOut,
    ::testing::Values(WayOut{"QuitButtonPollerNeverResumed", neverResumed, quitButton, true},
                      WayOut{"QuitButtonPollerPausedByACommand", pausedByACommandMidCycle, quitButton, true},
                      WayOut{"ClosingPollerNeverResumed", neverResumed, closeTheWindow, false},
                      WayOut{"ClosingPollerPausedByACommand", pausedByACommandMidCycle, closeTheWindow, false}),
    [](const ::testing::TestParamInfo<WayOut>& info) { return info.param.name; });

// A stalled line, then released: while it takes nothing, every tick's send gives up after about a second and the loop
// goes on; the first tick after the release puts its whole frame on the line, and nothing of the frames given up.
TEST(StalledLine, EveryTickGoesOnAndTheFirstFrameAfterTheReleaseGoesOutWhole) {
  PtyPorts ports;
  LineWindow site{ports.ports()};
  site.quietSite();
  TForm1& form = site.form();
  form.dispatch().run([&form] { form.FormCreate(&form); });
  site.connect("COM1");
  PseudoTerminal& line = ports.com(1);
  line.stallOutput();

  {
    const HangGuard guard(std::chrono::seconds(10), "a tick on the stalled line");
    for (int tick = 1; tick <= 2; ++tick) {
      const SteadyTime::time_point start = SteadyTime::now();
      site.platform.advance(5000ms);
      EXPECT_GE(elapsedSince(start), 1000ms) << "tick " << tick;
      EXPECT_LT(elapsedSince(start), 1500ms) << "tick " << tick;
    }
  }
  EXPECT_TRUE(line.receive(1, 0ms).empty());

  line.releaseOutput();
  site.platform.advance(5000ms);
  EXPECT_EQ(hex(line.receive(12, 200ms)), "01 03 00 04 00 01 00 00 00 47 0D ");
}

}  // namespace
}  // namespace quellarn
