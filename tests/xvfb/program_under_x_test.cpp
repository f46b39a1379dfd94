#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string_view>
#include <thread>

#include "platform/fd_io.h"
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

class ProgramUnderX : public ::testing::TestWithParam<Ending> {};

TEST_P(ProgramUnderX, ConnectsAndEndsWithExitCodeZeroWithinASecond) {
  if (std::string_view(QUELLARN_XVFB_PROGRAM).empty() || std::string_view(QUELLARN_XDOTOOL_PROGRAM).empty()) {
    GTEST_SKIP() << "Xvfb or xdotool is not installed";
  }
  const Ending& ending = GetParam();

  testing::VirtualScreen screen;
  sim::PseudoTerminal line = sim::PseudoTerminal::open();
  // The web application has assigned worker 7 to cubicle 7 and line 7 and says nothing else.
  FormPlatform site;
  site.quietSite();
  for (const char* name : kAssignmentFiles) testing::writeBytes(site.exchangeDir.path() / name, "7");
  // The settings and runtime folders of the program, nothing of the user's.
  testing::TempDir home;
  std::filesystem::create_directories(home.path() / "config/quellarn");
  std::filesystem::create_directories(home.path() / "runtime");
  std::filesystem::permissions(home.path() / "runtime", std::filesystem::perms::owner_all);
  std::ofstream(home.path() / "config/quellarn/quellarn.ini")
      << "[General]\nExchangeDir=" << site.exchangeDir.dir() << "\n[Ports]\nCOM1=" << line.slavePath() << "\n";
  setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (home.path() / "runtime").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  setenv("LSAN_OPTIONS", "suppressions=" QUELLARN_LEAK_SUPPRESSIONS ":print_suppressions=0", 1);

  sim::testing::ChildProcess program({QUELLARN_PROGRAM});
  const std::vector<std::string> windows = screen.waitForWindows("^Quellarn v3\\.88$", 10s);
  ASSERT_EQ(windows.size(), 1u) << "the window, and no message box";
  const std::string& window = windows.front();
  // No window manager: the client area lies where the window was placed.
  EXPECT_EQ(screen.placeOf(window), "88,113 856x468");

  screen.click(window, kConnectX, kButtonsY);
  if (ending.afterTheFirstFrame) {
    // The first tick of the send timer, five seconds after start-up, sends the request the start-up left in the fields.
    EXPECT_EQ(hexDump(receive(line, 11, 7s)), "00 00 00 00 00 00 00 00 00 0A F0");
  } else {
    ASSERT_TRUE(waitForTheLineAt9600(line, 3s)) << "the port was not opened";
  }

  const auto asked = Clock::now();
  if (ending.wayOut == WayOut::QuitButton) {
    screen.click(window, kQuitX, kButtonsY);
  } else {
    screen.askToClose(window);
  }
  EXPECT_EQ(program.wait(3s), 0);
  EXPECT_LT(Clock::now() - asked, 1s);
  for (const char* name : kAssignmentFiles) {
    EXPECT_EQ(testing::readBytes(site.exchangeDir.path() / name), ending.assignmentFilesAfter) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(WaysOut, ProgramUnderX, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quellarn
