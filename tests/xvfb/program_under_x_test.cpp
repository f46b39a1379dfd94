#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string_view>
#include <thread>

#include "modbus/request_frame.h"
#include "platform/fd_io.h"
#include "platform/unique_fd.h"
#include "sim/child_process.h"
#include "sim/pseudo_terminal.h"
#include "support/file_bytes.h"
#include "support/form_fixture.h"
#include "support/hex_dump.h"
#include "support/temp_dir.h"
#include "virtual_screen.h"

namespace quellarn {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

enum class WayOut { QuitButton, CloseBox };

struct Ending {
  const char* name;
  // Otherwise right after the connect, with the port open and the poll-request thread still paused.
  bool afterTheFirstFrame;
  WayOut wayOut;
  // What the three assignment files hold once the program has ended.
  const char* assignmentFilesAfter;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

const Ending kEndings[] = {
    {"QuitAfterTheFirstFrame", true, WayOut::QuitButton, "0"},
    {"CloseAfterTheFirstFrame", true, WayOut::CloseBox, "7"},
    {"QuitWhileThePollerIsPaused", false, WayOut::QuitButton, "0"},
    {"CloseWhileThePollerIsPaused", false, WayOut::CloseBox, "7"},
};

constexpr const char* kAssignmentFiles[] = {"rozSQLpracovnik.txt", "rozSQLkobka.txt", "rozSQLlinka.txt"};
// Points of the client area: the buttons' centres ("Připojit" at 384,416, "Ukončit" at 736,416, both 97x25).
constexpr int kConnectX = 384 + 12;
constexpr int kQuitX = 736 + 12;
constexpr int kButtonsY = 416 + 12;

// Bytes that arrive on the other end of the line within `timeout`, up to `count`.
std::vector<std::uint8_t> receive(sim::PseudoTerminal& line, std::size_t count, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  std::vector<std::uint8_t> bytes;
  while (bytes.size() < count) {
    pollfd readable{line.masterFd(), POLLIN, 0};
    if (pollUntil({&readable, 1}, deadline) <= 0) break;
    const std::vector<std::uint8_t> more = line.readAvailable();
    bytes.insert(bytes.end(), more.begin(), more.end());
  }
  return bytes;
}

// The program's connect puts 9600 baud on the line; the master side reads the settings of the slave side.
bool waitForTheLineAt9600(const sim::PseudoTerminal& line, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    termios settings{};
    if (tcgetattr(line.masterFd(), &settings) == 0 && cfgetospeed(&settings) == B9600) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
}

// Holds the output of the device side off, as flow control or a stuck adapter does, through a descriptor of its own
// opened before the program takes the device for itself.
class LineOutput {
 public:
  explicit LineOutput(const std::string& devicePath)
      : fd_(::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
    EXPECT_TRUE(fd_) << "cannot open " << devicePath;
  }
  void stall() { EXPECT_EQ(::tcflow(fd_.get(), TCOOFF), 0); }
  void release() { EXPECT_EQ(::tcflow(fd_.get(), TCOON), 0); }

 private:
  UniqueFd fd_;
};

// The built program on a virtual screen of its own, COM1 a pseudo-terminal, at a site where the web application has
// assigned worker 7 to cubicle 7 and line 7 and says nothing else.
class ProgramOnAScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string_view(QUELLARN_XVFB_PROGRAM).empty() || std::string_view(QUELLARN_XDOTOOL_PROGRAM).empty()) {
      GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    screen.emplace();
    site.quietSite();
    for (const char* name : kAssignmentFiles) testing::writeBytes(site.exchangeDir.path() / name, "7");
    // The settings and runtime folders of the program, nothing of the user's.
    std::filesystem::create_directories(home.path() / "config/quellarn");
    std::filesystem::create_directories(home.path() / "runtime");
    std::filesystem::permissions(home.path() / "runtime", std::filesystem::perms::owner_all);
    std::ofstream(home.path() / "config/quellarn/quellarn.ini")
        << "[General]\nExchangeDir=" << site.exchangeDir.dir() << "\n[Ports]\nCOM1=" << line.slavePath() << "\n";
    setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home.path() / "runtime").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("LSAN_OPTIONS", "suppressions=" QUELLARN_LEAK_SUPPRESSIONS ":print_suppressions=0", 1);

    program.emplace(std::vector<std::string>{QUELLARN_PROGRAM});
    const std::vector<std::string> windows = screen->waitForWindows("^Quellarn v3\\.88$", 10s);
    ASSERT_EQ(windows.size(), 1u) << "the window, and no message box";
    window = windows.front();
  }

  void connect() { screen->click(window, kConnectX, kButtonsY); }

  // The way out ends the program with exit code 0 within `limit`, leaving `assignmentFilesAfter` in the three
  // assignment files.
  void leaveWithin(std::chrono::milliseconds limit, WayOut wayOut, std::string_view assignmentFilesAfter) {
    const auto asked = Clock::now();
    if (wayOut == WayOut::QuitButton) {
      screen->click(window, kQuitX, kButtonsY);
    } else {
      screen->askToClose(window);
    }
    EXPECT_EQ(program->wait(limit + 2s), 0);
    EXPECT_LT(Clock::now() - asked, limit);
    for (const char* name : kAssignmentFiles) {
      EXPECT_EQ(testing::readBytes(site.exchangeDir.path() / name), assignmentFilesAfter) << name;
    }
  }

  std::optional<testing::VirtualScreen> screen;
  sim::PseudoTerminal line = sim::PseudoTerminal::open();
  LineOutput lineOutput{line.slavePath()};
  FormPlatform site;
  testing::TempDir home;
  std::optional<sim::testing::ChildProcess> program;
  std::string window;
};

class ProgramUnderX : public ProgramOnAScreen, public ::testing::WithParamInterface<Ending> {};

TEST_P(ProgramUnderX, ConnectsAndEndsWithExitCodeZeroWithinASecond) {
  const Ending& ending = GetParam();
  // No window manager: the client area lies where the window was placed.
  EXPECT_EQ(screen->placeOf(window), "88,113 856x468");

  connect();
  if (ending.afterTheFirstFrame) {
    // The first tick of the send timer, five seconds after start-up, sends the request the start-up left in the fields.
    EXPECT_EQ(hexDump(receive(line, 11, 7s)), "00 00 00 00 00 00 00 00 00 0A F0");
  } else {
    ASSERT_TRUE(waitForTheLineAt9600(line, 3s)) << "the port was not opened";
  }

  leaveWithin(1s, ending.wayOut, ending.assignmentFilesAfter);
}

INSTANTIATE_TEST_SUITE_P(WaysOut, ProgramUnderX, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

struct StalledEnding {
  const char* name;
  WayOut wayOut;
  const char* assignmentFilesAfter;
};

void PrintTo(const StalledEnding& ending, std::ostream* out) { *out << ending.name; }

const StalledEnding kStalledEndings[] = {
    {"QuitWhileTheLineIsStalled", WayOut::QuitButton, "0"},
    {"CloseWhileTheLineIsStalled", WayOut::CloseBox, "7"},
};

// A window manager calls a program "not responding" when it leaves a ping unanswered for a few seconds; a send to
// the stalled line may hold the window thread for about a second.
constexpr auto kPingPatience = 2500ms;

class StalledLineUnderX : public ProgramOnAScreen, public ::testing::WithParamInterface<StalledEnding> {
 protected:
  // Pings the window again and again for `period`, long enough to take in a tick of Timer1 (every 5 s); false at the
  // first ping left unanswered.
  bool answersThroughout(std::chrono::milliseconds period) {
    const auto until = Clock::now() + period;
    while (Clock::now() < until) {
      if (!screen->answersPing(window, kPingPatience)) return false;
      std::this_thread::sleep_for(200ms);
    }
    return true;
  }
};

// The line stops taking bytes, then takes them again, then stops once more: the program answers throughout, the
// first tick after the release puts a whole frame on the line, and either way out ends the program while the line
// is stalled.
TEST_P(StalledLineUnderX, AnswersThroughoutAndEndsWhileTheLineIsStalled) {
  const StalledEnding& ending = GetParam();
  connect();
  ASSERT_TRUE(waitForTheLineAt9600(line, 3s)) << "the port was not opened";
  ASSERT_TRUE(screen->answersPing(window, kPingPatience)) << "no answer even before the line stalled";

  lineOutput.stall();
  EXPECT_TRUE(answersThroughout(6s)) << "stopped answering on the stalled line";
  EXPECT_TRUE(receive(line, 1, 0ms).empty()) << "bytes went through the stalled line";

  lineOutput.release();
  const std::vector<std::uint8_t> frame = receive(line, 11, 6s);
  ASSERT_EQ(frame.size(), 11u) << "nothing came after the release";
  RequestBytes request{};
  std::copy_n(frame.begin(), request.size(), request.begin());
  EXPECT_EQ(hexDump(frame), hexDump(requestFrame(request))) << "not one whole frame";

  lineOutput.stall();
  EXPECT_TRUE(answersThroughout(6s)) << "stopped answering on the line stalled again";
  // A tick's send may just be waiting for the line.
  leaveWithin(2s, ending.wayOut, ending.assignmentFilesAfter);
}

INSTANTIATE_TEST_SUITE_P(WaysOut, StalledLineUnderX, ::testing::ValuesIn(kStalledEndings),
                         [](const ::testing::TestParamInfo<StalledEnding>& info) {
                           return std::string(info.param.name);
                         });


// The three resets of the quit step fail (the files have become directories): each failure is a box that stays on
// screen until the operator closes it, and only then does the program end, still with exit code 0.
using ProgramUnderXQuitting = ProgramOnAScreen;

TEST_F(ProgramUnderXQuitting, ShowsEveryFailedResetAndWaitsForTheOperator) {
  for (const char* name : kAssignmentFiles) {
    std::filesystem::remove(site.exchangeDir.path() / name);
    std::filesystem::create_directory(site.exchangeDir.path() / name);
  }

  screen->click(window, kQuitX, kButtonsY);
  for (const char* name : kAssignmentFiles) {
    // The window and every message box carry the window's caption.
    std::vector<std::string> shown = screen->waitForWindows("^Quellarn v3\\.88$", 5s, 2);
    std::erase(shown, window);
    ASSERT_EQ(shown.size(), 1u) << "no box for " << name;
    // The operator reads the box for a while; meanwhile the program waits.
    EXPECT_EQ(program->wait(300ms), -1) << "ended under the box for " << name;
    screen->pressKey(shown.front(), "Return");
    ASSERT_TRUE(screen->waitUntilGone(shown.front(), 3s)) << "the box for " << name << " did not close";
  }
  EXPECT_EQ(program->wait(3s), 0);
}

}  // namespace
}  // namespace quellarn
