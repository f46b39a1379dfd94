// The Windows program, as scripts/windows packs it, under Wine on a virtual X server: its window in its place, a
// connect through a COM port of the Wine prefix to quellarn-sim's pseudo-terminal, the card road to coil 1 on with the
// exchange directory on a Wine drive, both ways out; its exchange files next to the Linux program's in the same
// scenario; the traffic monitor from the system menu and from F12, saving the card road's frames; and its installer.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "e2e/sim_answers.h"
#include "platform/cp1250.h"
#include "sim/child_process.h"
#include "sim/running_simulator.h"
#include "support/file_bytes.h"
#include "support/in_order.h"
#include "support/temp_dir.h"
#include "virtual_screen.h"

namespace quellarn {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Files = std::map<std::string, std::string>;

const fs::path kPackage = QUELLARN_WINDOWS_PACKAGE;
const fs::path kPrefix = QUELLARN_WINE_PREFIX;
// quellarn.exe answers the command line and runs the window program beside it when a window is wanted.
constexpr const char* kWindowProgram = "quellarn-window.exe";

// Points of the client area: the buttons' centres ("Připojit" at 384,416, "Ukončit" at 736,416, both 97x25).
constexpr int kConnectX = 384 + 12;
constexpr int kQuitX = 736 + 12;
constexpr int kButtonsY = 416 + 12;

// Where the client area lies in the window: the Linux program's window is its client area; Wine draws a frame of its
// own around the Windows program's, a 4-pixel border and a 19-pixel caption bar.
struct ClientOffset {
  int left = 0;
  int top = 0;
};
constexpr ClientOffset kLinuxClient{};
constexpr ClientOffset kWineClient{4, 4 + 19};
constexpr auto kCardRoadTime = 40s;
// The icon at the left end of that frame's caption bar, which opens the system menu.
constexpr int kCaptionIconX = 4 + 8;
constexpr int kCaptionIconY = 4 + 19 / 2;
// The middle of the label "Com Port:" (at 24,24 of the client area, 54x13), which the monitor's window does not cover
// where it opens: a click there makes the window the active one and does nothing else.
constexpr int kLabelX = 24 + 27;
constexpr int kLabelY = 24 + 6;
// The monitor's window and the save dialog it opens.
constexpr const char* kMonitorTitle = "^Provoz linky$";
constexpr const char* kSaveDialogTitle = "^Uložit provoz linky jako CSV$";

enum class WayOut { QuitButton, CloseBox };

std::string windowsPathOf(const fs::path& path) {
  std::string text = "Z:" + path.string();
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
  return text;
}

void run(const std::vector<std::string>& command) {
  sim::testing::ChildProcess tool(command);
  tool.readAll(60s);
  ASSERT_EQ(tool.wait(60s), 0) << command.front() << " " << command.back();
}

// The Wine prefix of these tests, made once; Wine's own programs run in it without a display. The virtual screen has
// no window manager, so Wine is told to draw the windows' frames itself and not to wait for one: it would wait two
// seconds for a window manager to take a closed window away.
void makePrefix() {
  if (fs::exists(kPrefix / ".created")) return;
  setenv("WINEPREFIX", kPrefix.c_str(), 1);
  run({QUELLARN_WINE_PROGRAM, "wineboot", "--init"});
  run({QUELLARN_WINE_PROGRAM, "reg", "add", "HKCU\\Software\\Wine\\X11 Driver", "/v", "Managed", "/d", "N", "/f"});
  run({QUELLARN_WINESERVER_PROGRAM, "-w"});
  std::ofstream(kPrefix / ".created");
}

// Where the program looks for its settings file: %APPDATA%\quellarn\quellarn.ini of Wine's one user.
fs::path settingsFileInPrefix() {
  for (const auto& user : fs::directory_iterator(kPrefix / "drive_c/users")) {
    if (user.path().filename() != "Public") return user.path() / "AppData/Roaming/quellarn/quellarn.ini";
  }
  return {};
}

// Every file of the directory with its bytes. The stamps of the time and date file are masked: they are the moment
// of the run, not the program's doing.
Files filesIn(const fs::path& directory) {
  Files files;
  for (const auto& entry : fs::directory_iterator(directory)) {
    std::string bytes = testing::readBytes(entry.path());
    if (entry.path().filename() == "data_cas_roz.txt") bytes = std::regex_replace(bytes, std::regex("[0-9]"), "#");
    files[entry.path().filename().string()] = bytes;
  }
  return files;
}

// One run of a program on the site: quellarn-sim with worker 100 assigned to cubicle 1 and line 1, playing the web
// application in `site` and slave 1 on COM1.
class SiteRun {
 public:
  explicit SiteRun(const fs::path& site, const std::vector<std::string>& simOptions)
      : simulator_(acknowledged(site), withAssignment(simOptions)) {}

  const std::string& device() const { return simulator_.device(); }
  std::set<int> coilsOn() { return e2e::coilsOn(simulator_.command("coils").back()); }
  void present(const std::string& card) { simulator_.command("present " + card); }
  bool coil1OnWithin(std::chrono::seconds limit) {
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
      if (coilsOn() == std::set<int>{1}) return true;
      simulator_.command("wait 1000");
    }
    return false;
  }
  int quit() { return simulator_.quit(); }

 private:
  // Between alarms the web application's poplach.txt holds the master's acknowledgement.
  static const fs::path& acknowledged(const fs::path& site) {
    fs::create_directories(site);
    testing::writeBytes(site / "poplach.txt", "2");
    return site;
  }
  static std::vector<std::string> withAssignment(std::vector<std::string> options) {
    options.insert(options.end(), {"--assign", "100", "1", "1"});
    return options;
  }
  sim::testing::RunningSimulator simulator_;
};

class WindowsProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kPackage / "quellarn.exe") || !fs::exists(kPackage / kWindowProgram)) {
      GTEST_SKIP() << "no Windows program at " << kPackage << ": scripts/windows builds it";
    }
    if (std::string_view(QUELLARN_XVFB_PROGRAM).empty() || std::string_view(QUELLARN_XDOTOOL_PROGRAM).empty() ||
        std::string_view(QUELLARN_WINE_PROGRAM).empty()) {
      GTEST_SKIP() << "Xvfb, xdotool or wine64 is not installed";
    }
    makePrefix();
    setenv("WINEPREFIX", kPrefix.c_str(), 1);
    setenv("WINEDEBUG", "-all", 1);
    setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
  }

  // The Windows program on the site, started as the operator starts it from a command prompt: its settings name the site's directory on Wine's Z: drive and map COM1 to
  // COM9, which Wine's device folder links to the simulator's pseudo-terminal.
  sim::testing::ChildProcess startWindowsProgram(const fs::path& site) {
    const fs::path settings = settingsFileInPrefix();
    fs::create_directories(settings.parent_path());
    std::ofstream(settings) << "[General]\r\nExchangeDir=" << windowsPathOf(site) << "\\\r\n[Ports]\r\nCOM1=\\\\.\\COM9\r\n";
    return sim::testing::ChildProcess({QUELLARN_WINE_PROGRAM, (kPackage / "quellarn.exe").string()});
  }

  // The Linux program on the same site, with COM1 mapped to the simulator's device.
  sim::testing::ChildProcess startLinuxProgram(const fs::path& site, const std::string& device) {
    fs::create_directories(home_.path() / "config/quellarn");
    fs::create_directories(home_.path() / "runtime");
    fs::permissions(home_.path() / "runtime", fs::perms::owner_all);
    std::ofstream(home_.path() / "config/quellarn/quellarn.ini")
        << "[General]\nExchangeDir=" << site.string() << "/\n[Ports]\nCOM1=" << device << "\n";
    setenv("XDG_CONFIG_HOME", (home_.path() / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home_.path() / "runtime").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    return sim::testing::ChildProcess({QUELLARN_PROGRAM});
  }

  // The one window of the program, no message box beside it.
  std::string windowOf(testing::VirtualScreen& screen) {
    const std::vector<std::string> windows = screen.waitForWindows("^Quellarn v3\\.88$", 30s);
    EXPECT_EQ(windows.size(), 1u) << "the window, and no message box";
    return windows.empty() ? std::string() : windows.front();
  }

  // The Windows program on a site of its own, quellarn-sim playing slave 1 on the prefix's COM9, on a screen of its
  // own; its window, found.
  struct OnItsOwnSite {
    explicit OnItsOwnSite(WindowsProgram& test)
        : run(site, {"--link", (kPrefix / "dosdevices/com9").string()}),
          program(test.startWindowsProgram(site)),
          window(test.windowOf(screen)) {}

    testing::VirtualScreen screen;
    testing::TempDir scratch;
    const fs::path site = scratch.path() / "site";
    SiteRun run;
    sim::testing::ChildProcess program;
    const std::string window;
  };

  // Connects COM1, lets the card of worker 100 in and waits for coil 1; then ends the program the given way, which
  // must end it with exit code 0 within a second.
  void cardRoad(testing::VirtualScreen& screen, SiteRun& site, sim::testing::ChildProcess& program,
                ClientOffset client, WayOut wayOut) {
    const std::string window = windowOf(screen);
    ASSERT_FALSE(window.empty());
    screen.click(window, client.left + kConnectX, client.top + kButtonsY);
    site.present("16324739");
    EXPECT_TRUE(site.coil1OnWithin(kCardRoadTime)) << "coil 1 is not on";
    const auto asked = Clock::now();
    if (wayOut == WayOut::QuitButton) {
      screen.click(window, client.left + kQuitX, client.top + kButtonsY);
    } else {
      screen.askToClose(window);
    }
    EXPECT_EQ(program.wait(5s), 0);
    EXPECT_LT(Clock::now() - asked, 1s);
  }

  testing::TempDir home_;
};

TEST_F(WindowsProgram, TheCardRoadEndsInCoil1OnAndLeavesTheFilesTheLinuxProgramLeaves) {
  testing::VirtualScreen screen;
  testing::TempDir scratch;
  const fs::path windowsSite = scratch.path() / "windows-site";
  const fs::path linuxSite = scratch.path() / "linux-site";
  {
    SiteRun site(windowsSite, {"--link", (kPrefix / "dosdevices/com9").string()});
    sim::testing::ChildProcess program = startWindowsProgram(windowsSite);
    const std::string window = windowOf(screen);
    ASSERT_FALSE(window.empty());
    // The window as designed, 864x495 with its top at 113; its client area's left edge at the designed 88.
    EXPECT_EQ(screen.placeOf(window), "84,113 864x495");
    cardRoad(screen, site, program, kWineClient, WayOut::QuitButton);
    EXPECT_EQ(site.quit(), 0);
  }
  {
    SiteRun site(linuxSite, {});
    sim::testing::ChildProcess program = startLinuxProgram(linuxSite, site.device());
    cardRoad(screen, site, program, kLinuxClient, WayOut::QuitButton);
    EXPECT_EQ(site.quit(), 0);
  }
  const Files windowsFiles = filesIn(windowsSite);
  EXPECT_EQ(windowsFiles.at("rozSQLpracovnik.txt"), "0");
  EXPECT_EQ(windowsFiles.at("data_pr_roz.txt"), "100\r\n");
  EXPECT_EQ(windowsFiles, filesIn(linuxSite));
}

TEST_F(WindowsProgram, ClosingTheWindowEndsItWithExitCodeZeroWithinASecondAndLeavesTheAssignment) {
  testing::VirtualScreen screen;
  testing::TempDir scratch;
  const fs::path site = scratch.path() / "site";
  SiteRun run(site, {"--link", (kPrefix / "dosdevices/com9").string()});
  sim::testing::ChildProcess program = startWindowsProgram(site);
  cardRoad(screen, run, program, kWineClient, WayOut::CloseBox);
  EXPECT_EQ(testing::readBytes(site / "rozSQLpracovnik.txt"), "100");
  EXPECT_EQ(run.quit(), 0);
}

// The ways to the entry "Provoz linky…", the last of the main window's system menu: Alt+Space, which Qt answers with
// the menu shown by itself, and the caption bar's icon, whose menu the system runs; the entry chosen with the keys or
// with the mouse.
enum class MenuOpening { AltSpace, CaptionIcon };
enum class Choice { Keys, Click };

struct MenuWay {
  const char* name;
  MenuOpening opening;
  Choice choice;
};

void PrintTo(const MenuWay& way, std::ostream* out) { *out << way.name; }

const MenuWay kMenuWays[] = {
    {"AltSpaceAndKeys", MenuOpening::AltSpace, Choice::Keys},
    {"CaptionIconAndClick", MenuOpening::CaptionIcon, Choice::Click},
};

// Makes the Windows program's main window the active one, so that keys go to it.
void activate(testing::VirtualScreen& screen, const std::string& window) {
  screen.click(window, kWineClient.left + kLabelX, kWineClient.top + kLabelY);
  ASSERT_TRUE(screen.waitForFocus(window, 3s)) << "the window did not become the active one";
}

// The window that has come up beside `before`, the visible windows of a moment ago; none after five seconds.
std::string newWindow(testing::VirtualScreen& screen, const std::vector<std::string>& before) {
  for (const std::string& window : screen.waitForWindows("", 5s, before.size() + 1)) {
    if (std::find(before.begin(), before.end(), window) == before.end()) return window;
  }
  return {};
}

// Opens the window's system menu the given way and chooses its last entry the given way.
void chooseTheLastSystemMenuEntry(testing::VirtualScreen& screen, const std::string& window, const MenuWay& way) {
  const std::vector<std::string> before = screen.visibleWindows();
  if (way.opening == MenuOpening::AltSpace) {
    activate(screen, window);
    screen.pressKey(window, "alt+space");
  } else {
    screen.click(window, kCaptionIconX, kCaptionIconY);
  }
  const std::string menu = newWindow(screen, before);
  ASSERT_FALSE(menu.empty()) << "no system menu";
  if (way.choice == Choice::Keys) {
    // End goes to the last entry wherever the menu opens.
    screen.pressKeyInFocus("End");
    screen.pressKeyInFocus("Return");
  } else {
    const auto [width, height] = screen.sizeOf(menu);
    screen.click(menu, width / 2, height - 8);
  }
  EXPECT_TRUE(screen.waitUntilGone(menu, 3s)) << "the system menu stayed open";
}

// How many monitor windows are on the screen, given a moment for a second one to come up.
std::size_t monitorsShown(testing::VirtualScreen& screen) {
  return screen.waitForWindows(kMonitorTitle, 3s, 2).size();
}

class SystemMenuOfTheWindowsProgram : public WindowsProgram, public ::testing::WithParamInterface<MenuWay> {};

// The entry opens the monitor; chosen again, it opens no second one; after the monitor is closed it opens it again.
// The program then ends by its window's close box with the monitor still open.
TEST_P(SystemMenuOfTheWindowsProgram, ItsEntryOpensTheOneMonitor) {
  OnItsOwnSite on(*this);
  auto& [screen, scratch, site, run, program, window] = on;
  ASSERT_FALSE(window.empty());

  chooseTheLastSystemMenuEntry(screen, window, GetParam());
  const std::vector<std::string> monitors = screen.waitForWindows(kMonitorTitle, 10s);
  ASSERT_EQ(monitors.size(), 1u) << "the entry opened no monitor";
  chooseTheLastSystemMenuEntry(screen, window, GetParam());
  EXPECT_EQ(monitorsShown(screen), 1u) << "chosen again, the entry opened a second monitor";

  screen.askToClose(monitors.front());
  ASSERT_TRUE(screen.waitUntilGone(monitors.front(), 3s)) << "the monitor did not close";
  chooseTheLastSystemMenuEntry(screen, window, GetParam());
  EXPECT_EQ(screen.waitForWindows(kMonitorTitle, 10s).size(), 1u) << "the entry did not open the monitor again";

  const auto asked = Clock::now();
  screen.askToClose(window);
  EXPECT_EQ(program.wait(5s), 0);
  EXPECT_LT(Clock::now() - asked, 1s);
  EXPECT_EQ(run.quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, SystemMenuOfTheWindowsProgram, ::testing::ValuesIn(kMenuWays),
                         [](const ::testing::TestParamInfo<MenuWay>& info) { return std::string(info.param.name); });

// The lines of a CSV file of the monitor, in UTF-8, each row's time checked and taken off.
std::vector<std::string> csvRowsWithoutTime(const fs::path& file) {
  std::vector<std::string> rows;
  const std::string text = utf8FromCp1250(testing::readBytes(file));
  const std::regex timeField("[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3};");
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string row = text.substr(start, end - start);
    start = end + 2;
    if (rows.empty()) {
      rows.push_back(row);
    } else {
      std::smatch time;
      EXPECT_TRUE(std::regex_search(row, time, timeField, std::regex_constants::match_continuous)) << row;
      rows.push_back(row.substr(time.length()));
    }
  }
  return rows;
}

// With the card road run to coil 1 on, F12 opens the monitor, and again opens no second one; its save button writes
// every frame of the road, in order, with its direction, bytes and meaning, to the file the operator names in the
// save dialog.
TEST_F(WindowsProgram, F12OpensTheMonitorWhichSavesTheCardRoadsFramesAsCsv) {
  OnItsOwnSite on(*this);
  auto& [screen, scratch, site, run, program, window] = on;
  ASSERT_FALSE(window.empty());
  screen.click(window, kWineClient.left + kConnectX, kWineClient.top + kButtonsY);
  run.present("16324739");
  ASSERT_TRUE(run.coil1OnWithin(kCardRoadTime)) << "coil 1 is not on";

  screen.pressKey(window, "F12");
  const std::vector<std::string> monitors = screen.waitForWindows(kMonitorTitle, 10s);
  ASSERT_EQ(monitors.size(), 1u) << "F12 opened no monitor";
  activate(screen, window);
  screen.pressKey(window, "F12");
  EXPECT_EQ(monitorsShown(screen), 1u) << "F12 again opened a second monitor";

  // The save button at the monitor's bottom right; the dialog offers provoz-linky.csv in the folder typed before it.
  const auto [width, height] = screen.sizeOf(monitors.front());
  screen.click(monitors.front(), width - 40, height - 27);
  const std::vector<std::string> dialogs = screen.waitForWindows(kSaveDialogTitle, 10s);
  ASSERT_EQ(dialogs.size(), 1u) << "no save dialog";
  screen.pressKey(dialogs.front(), "Home");
  screen.typeInFocus(windowsPathOf(scratch.path()) + "\\");
  screen.pressKeyInFocus("Return");
  ASSERT_TRUE(screen.waitUntilGone(dialogs.front(), 5s)) << "the save dialog stayed open";

  const fs::path saved = scratch.path() / "provoz-linky.csv";
  const auto deadline = Clock::now() + 5s;
  while (!fs::exists(saved) && Clock::now() < deadline) std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(fs::exists(saved)) << "nothing saved";
  const std::vector<std::string> rows = csvRowsWithoutTime(saved);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), "Čas;Směr;Bajty;Význam");
  EXPECT_TRUE(testing::inOrder(rows, {
                                ";;port otevřen COM1 (\\\\.\\COM9)",
                                "odesláno;01 03 00 04 00 01 00 00 00 47 0D;dotaz čtečky karet",
                                "přijato;01 03 02 00 00 B8 44;čtečka: karta přiložena",
                                "odesláno;01 03 00 02 00 02 00 00 00 47 2F;čtení čísla karty",
                                "přijato;01 03 04 00 A3 F7 27 0C 3B;načteno číslo karty 16324739",
                                "odesláno;01 0F 00 01 00 01 02 FF 00 A7 3D;zapnout cívku 1",
                                "přijato;01 0F 00 01 00 01 C5 CB;cívka 1 zapnuta",
                            }))
      << ::testing::PrintToString(rows);

  screen.askToClose(window);
  EXPECT_EQ(program.wait(5s), 0);
  EXPECT_EQ(run.quit(), 0);
}

// Without a display: the options are answered before the toolkit starts.
TEST_F(WindowsProgram, AnswersVersionAndHelpWithoutAWindow) {
  unsetenv("DISPLAY");
  sim::testing::ChildProcess version({QUELLARN_WINE_PROGRAM, (kPackage / "quellarn.exe").string(), "--version"});
  // Standard output is in text mode, as every Windows program's.
  EXPECT_EQ(version.readAll(30s), "quellarn 3.88\r\n");
  EXPECT_EQ(version.wait(30s), 0);
  sim::testing::ChildProcess help({QUELLARN_WINE_PROGRAM, (kPackage / "quellarn.exe").string(), "--help"});
  EXPECT_NE(help.readAll(30s).find("\\AppData\\Roaming\\quellarn\\quellarn.ini"), std::string::npos);
  EXPECT_EQ(help.wait(30s), 0);
}

// The key of the service's event source in the prefix's machine registry, as Wine saves it once its server has
// ended; empty when there is none. Keys keep the case they were made with, and Wine makes one "Eventlog".
std::string eventSourceInRegistry() {
  const std::string registry = testing::readBytes(kPrefix / "system.reg");
  std::string lowerCase = registry;
  std::ranges::transform(lowerCase, lowerCase.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::size_t key =
      lowerCase.find("\n" R"([system\\currentcontrolset\\services\\eventlog\\application\\quellarn])");
  if (key == std::string::npos) return {};
  return registry.substr(key + 1, registry.find("\n\n", key + 1) - key - 1);
}

// Silent install and uninstall, as a site's administrator may run them.
TEST_F(WindowsProgram, InstallsIntoProgramFilesWithAStartMenuEntryAndUninstallsCleanly) {
  fs::path installer;
  for (const auto& entry : fs::directory_iterator(kPackage.parent_path())) {
    if (entry.path().filename().string().ends_with("-setup.exe")) installer = entry.path();
  }
  ASSERT_FALSE(installer.empty()) << "no installer beside " << kPackage;
  const fs::path programFiles = kPrefix / "drive_c/Program Files/Quellarn";
  const fs::path startMenu = kPrefix / "drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quellarn";

  run({QUELLARN_WINE_PROGRAM, installer.string(), "/S"});
  run({QUELLARN_WINESERVER_PROGRAM, "-w"});
  for (const char* file : {"quellarn.exe", kWindowProgram, "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll", "libstdc++-6.dll",
                           "libgcc_s_seh-1.dll", "libwinpthread-1.dll", "platforms/qwindows.dll",
                           "styles/qwindowsvistastyle.dll", "uninstall.exe"}) {
    EXPECT_TRUE(fs::exists(programFiles / file)) << file;
  }
  // The entry opens the window itself: through quellarn.exe it would also open a console.
  const std::string shortcut = testing::readBytes(startMenu / "Quellarn.lnk");
  std::string wideName;
  for (const char c : std::string_view(kWindowProgram)) wideName += {c, '\0'};
  EXPECT_TRUE(shortcut.find(kWindowProgram) != std::string::npos || shortcut.find(wideName) != std::string::npos)
      << "the Start-menu entry does not open " << kWindowProgram;
  const std::string source = eventSourceInRegistry();
  EXPECT_NE(source.find(R"("EventMessageFile"=str(2):"C:\\Program Files\\Quellarn\\quellarn.exe")"), std::string::npos)
      << source;
  EXPECT_NE(source.find(R"("TypesSupported"=dword:00000007)"), std::string::npos) << source;

  run({QUELLARN_WINE_PROGRAM, (programFiles / "uninstall.exe").string(), "/S"});
  run({QUELLARN_WINESERVER_PROGRAM, "-w"});
  EXPECT_FALSE(fs::exists(programFiles));
  EXPECT_FALSE(fs::exists(startMenu));
  EXPECT_EQ(eventSourceInRegistry(), "");
}

}  // namespace
}  // namespace quellarn
