/*
 * Plays the window manager's side of two exchanges over Xlib: a close request sent without
 * waiting, and a ping whose answer is awaited on the root window. Both use one sender, which
 * flushes at once.
 */
#include "x_connection.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <stdexcept>

#include "platform/fd_io.h"

namespace quellarn::testing {

XConnection::XConnection(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
  if (display_ == nullptr) throw std::runtime_error("cannot open X display " + display);
}

// A constructor that throws never leads here, so display_ is non-null.
XConnection::~XConnection() { XCloseDisplay(display_); }

void XConnection::askToClose(unsigned long window) { sendWindowManagerMessage(window, "WM_DELETE_WINDOW", 0); }

bool XConnection::answersPing(unsigned long window, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  const Window root = DefaultRootWindow(display_);
  const auto ping = static_cast<long>(XInternAtom(display_, "_NET_WM_PING", False));
  // The answer is the same message sent back to the root window, for whoever watches it (toolkits differ in how).
  XSelectInput(display_, root, StructureNotifyMask | SubstructureNotifyMask);
  // If ping 1 times out and its answer arrives during ping 2, tag 1 differs from 2 and the late
  // answer is skipped.
  const long tag = ++pingsSent_;
  sendWindowManagerMessage(window, "_NET_WM_PING", tag);
  for (;;) {
    // Drain before polling: events Xlib has already read into its queue no longer make the socket
    // readable.
    while (XPending(display_) > 0) {
      XEvent answer{};
      XNextEvent(display_, &answer);
      if (answer.type == ClientMessage && answer.xclient.window == root && answer.xclient.data.l[0] == ping &&
          answer.xclient.data.l[3] == tag) {
        return true;
      }
    }
    pollfd readable{.fd = ConnectionNumber(display_), .events = POLLIN, .revents = 0};
    if (pollUntil({&readable, 1}, deadline) <= 0) return false;
  }
}

void XConnection::sendWindowManagerMessage(unsigned long window, const char* protocol, long tag) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, protocol, False));
  event.xclient.data.l[1] = CurrentTime;
  event.xclient.data.l[2] = static_cast<long>(window);
  event.xclient.data.l[3] = tag;
  // With an empty mask the event goes to the client that created the window, whatever events it
  // selected.
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
}

}  // namespace quellarn::testing
