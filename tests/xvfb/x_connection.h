#pragma once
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

 private:
  _XDisplay* display_;
};

}  // namespace quellarn::testing
