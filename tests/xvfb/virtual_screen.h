#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sim/child_process.h"
#include "x_connection.h"

namespace quellarn::testing {

// An X server of its own on a free display, and what a test does there through xdotool, as an operator would.
class VirtualScreen {
 public:
  // Starts Xvfb and points DISPLAY at it for the programs started afterwards.
  VirtualScreen();
  // Our connection is the server's last client: closing it ends the server, which then cleans up after itself.
  ~VirtualScreen();
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  // The visible windows whose title matches `titlePattern`, as soon as there are `atLeast`; what there is after
  // `timeout`.
  std::vector<std::string> waitForWindows(const std::string& titlePattern, std::chrono::milliseconds timeout,
                                          std::size_t atLeast = 1);
  // Every visible window, the root window among them.
  std::vector<std::string> visibleWindows();
  // True once the window is no longer visible; false when it still is after `timeout`.
  bool waitUntilGone(const std::string& window, std::chrono::milliseconds timeout);
  // True once the window has the keyboard; false when it still has not after `timeout`.
  bool waitForFocus(const std::string& window, std::chrono::milliseconds timeout);
  // Where the window's client area lies on the screen: "left,top widthxheight".
  std::string placeOf(const std::string& window);
  // The width and the height of the window, as placeOf gives them.
  std::pair<int, int> sizeOf(const std::string& window);
  // Moves the pointer to `x`,`y` of the window's client area and clicks the left button there.
  void click(const std::string& window, int x, int y);
  // Gives the window the keyboard and presses and releases `key` there (an X key name such as "Return").
  void pressKey(const std::string& window, const std::string& key);
  // Presses and releases `key` wherever the keyboard is now, in an open menu say.
  void pressKeyInFocus(const std::string& key);
  // Types `text` wherever the keyboard is now.
  void typeInFocus(const std::string& text);
  // What the close box of a window manager sends.
  void askToClose(const std::string& window);
  // Whether the window's program answers a window manager's ping within `timeout`.
  bool answersPing(const std::string& window, std::chrono::milliseconds timeout);

 private:
  std::string xdotool(const std::vector<std::string>& arguments);
  // The window's geometry as xdotool gives it: X, Y, WIDTH and HEIGHT.
  std::map<std::string, std::string> geometryOf(const std::string& window);

  sim::testing::ChildProcess server_;
  std::unique_ptr<XConnection> connection_;
};

}  // namespace quellarn::testing
