/*
 * Runs a private Xvfb server and drives the windows on it. Most actions start xdotool once and
 * parse the text it prints; close requests and pings go through connection_ instead. Windows are
 * passed around as the decimal ids xdotool prints, kept as text. The waiting methods ask again
 * every 50 ms until their condition holds or the deadline passes, and look at least once even with
 * a zero timeout.
 */
#include "virtual_screen.h"

#include <stdlib.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace quellarn::testing {
namespace {

using namespace std::chrono_literals;

constexpr auto kToolTimeout = 5s;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Blank lines are dropped, so empty output gives an empty list and not a list of one empty id.
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

}  // namespace

// -displayfd picks a free display and writes its number to our end of the pipe; -terminate ends the server once
// its last client has gone.
VirtualScreen::VirtualScreen()
    : server_({QUELLARN_XVFB_PROGRAM, "-displayfd", "1", "-terminate", "-nolisten", "tcp", "-screen", "0",
               "1280x1024x24"}) {
  // This also waits for the server itself, which writes the number once it is ready for clients.
  const auto number = server_.readLine(10s);
  if (!number || number->empty()) throw std::runtime_error("Xvfb gave no display number");
  const std::string display = ":" + *number;
  // Held from here to the destructor: each xdotool run is a client that comes and goes, and
  // without this lasting one -terminate would end the server after the first run.
  connection_ = std::make_unique<XConnection>(display);
  setenv("DISPLAY", display.c_str(), 1);
}

VirtualScreen::~VirtualScreen() {
  // Must come before the wait: as a member the connection would otherwise close only after this
  // body, and the server would still have a client while we wait for it to end.
  connection_.reset();
  server_.wait(kToolTimeout);
}

std::vector<std::string> VirtualScreen::waitForWindows(const std::string& titlePattern,
                                                       std::chrono::milliseconds timeout, std::size_t atLeast) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::vector<std::string> windows = linesOf(xdotool({"search", "--onlyvisible", "--name", titlePattern}));
    // At the deadline the list may be shorter than `atLeast`, even empty, so callers check its
    // size.
    if (windows.size() >= atLeast || std::chrono::steady_clock::now() >= deadline) return windows;
    std::this_thread::sleep_for(50ms);
  }
}

std::vector<std::string> VirtualScreen::visibleWindows() {
  // A window that goes away while xdotool looks at it ends the search early, with nothing listed: the root window is
  // always there, so an empty list is asked for again.
  for (int attempt = 0; attempt < 20; ++attempt) {
    std::vector<std::string> windows = linesOf(xdotool({"search", "--onlyvisible", "--name", ""}));
    if (!windows.empty()) return windows;
  }
  // An empty list must not be returned: waitUntilGone would take it to mean that the window has
  // gone.
  throw std::runtime_error("xdotool lists no windows, not even the root window");
}

bool VirtualScreen::waitUntilGone(const std::string& window, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const std::vector<std::string> visible = visibleWindows();
    // Ids are compared as text, so `window` must be written just as xdotool prints it.
    if (std::find(visible.begin(), visible.end(), window) == visible.end()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(50ms);
  }
}

bool VirtualScreen::waitForFocus(const std::string& window, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Any other output, including none, counts as not focused yet.
    if (linesOf(xdotool({"getwindowfocus"})) == std::vector<std::string>{window}) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(50ms);
  }
}

std::map<std::string, std::string> VirtualScreen::geometryOf(const std::string& window) {
  std::map<std::string, std::string> values;
  for (const std::string& line : linesOf(xdotool({"getwindowgeometry", "--shell", window}))) {
    const auto equals = line.find('=');
    // "WIDTH=856" is stored as "856" under "WIDTH"; a line without an equals sign is skipped.
    if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return values;
}

std::string VirtualScreen::placeOf(const std::string& window) {
  std::map<std::string, std::string> values = geometryOf(window);
  // A missing value reads as empty, so a window without geometry gives ", x" and fails a
  // comparison instead of throwing.
  return values["X"] + "," + values["Y"] + " " + values["WIDTH"] + "x" + values["HEIGHT"];
}

std::pair<int, int> VirtualScreen::sizeOf(const std::string& window) {
  std::map<std::string, std::string> values = geometryOf(window);
  // Checked first so that the error names the window, which std::stoi's own exception would not.
  if (values["WIDTH"].empty() || values["HEIGHT"].empty()) throw std::runtime_error("no size of window " + window);
  return {std::stoi(values["WIDTH"]), std::stoi(values["HEIGHT"])};
}

void VirtualScreen::click(const std::string& window, int x, int y) {
  // Move and click share one xdotool run, so the click follows at the point just reached.
  xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"});
}

void VirtualScreen::pressKey(const std::string& window, const std::string& key) {
  // Through the keyboard, not an event sent to the window: a box closes on the press, and the release sent after it
  // would then go to a window that is no more.
  xdotool({"windowfocus", window, "key", key});
}

void VirtualScreen::pressKeyInFocus(const std::string& key) { xdotool({"key", key}); }

void VirtualScreen::typeInFocus(const std::string& text) { xdotool({"type", "--delay", "20", text}); }

// The connection takes the id as a number; std::stoul throws on an empty id.
void VirtualScreen::askToClose(const std::string& window) { connection_->askToClose(std::stoul(window)); }

bool VirtualScreen::answersPing(const std::string& window, std::chrono::milliseconds timeout) {
  return connection_->answersPing(std::stoul(window), timeout);
}

std::string VirtualScreen::xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> command{QUELLARN_XDOTOOL_PROGRAM};
  command.insert(command.end(), arguments.begin(), arguments.end());
  sim::testing::ChildProcess tool(command);
  // The output is read before the wait, so the tool is not waited for while it still has text to
  // hand over. Its exit code is not passed on: callers judge by the output alone.
  std::string output = tool.readAll(kToolTimeout);
  tool.wait(kToolTimeout);
  return output;
}

}  // namespace quellarn::testing
