#pragma once
#include <chrono>
#include <string>

struct _XDisplay;

namespace quellarn::testing {

// One client connection to an X server, held for as long as the object lives.
class XConnection {
 public:
  // Throws std::runtime_error when the display cannot be opened.
  explicit XConnection(const std::string& display);
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  // Asks the window's client to close it, as a window manager's close box does (WM_DELETE_WINDOW).
  void askToClose(unsigned long window);
  // Whether the window's client answers a window manager's ping (_NET_WM_PING) within `timeout`: a client that does
  // not is the one a window manager calls "not responding".
  bool answersPing(unsigned long window, std::chrono::milliseconds timeout);

 private:
  // A message of the window manager's protocols; `tag` comes back in an answer.
  void sendWindowManagerMessage(unsigned long window, const char* protocol, long tag);

  _XDisplay* display_;
  long pingsSent_ = 0;
};

}  // namespace quellarn::testing
