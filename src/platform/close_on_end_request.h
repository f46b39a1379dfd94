#pragma once
#include "platform/headless_event_loop.h"

namespace quellarn {

// While it lives, the system's requests to end the program ask `loop` to close, the way a window's close box ends the
// program: SIGTERM from a service manager and SIGINT from Ctrl+C; on Windows Ctrl+C, Ctrl+Break, the console's close,
// a logoff and a shut-down. One at a time in the process; the earlier handling of those requests comes back when it
// goes.
class CloseOnEndRequest {
 public:
  explicit CloseOnEndRequest(HeadlessEventLoop& loop);
  ~CloseOnEndRequest();
  CloseOnEndRequest(const CloseOnEndRequest&) = delete;
  CloseOnEndRequest& operator=(const CloseOnEndRequest&) = delete;
};

}  // namespace quellarn
