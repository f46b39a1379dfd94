#pragma once
#include "platform/headless_event_loop.h"

namespace quellarn {

// While it lives, the system's requests to end the program (SIGTERM from a service manager, SIGINT from Ctrl+C) ask
// `loop` to close, the way a window's close box ends the program. One at a time in the process; the earlier
// handling of those signals comes back when it goes.
class CloseOnEndRequest {
 public:
  explicit CloseOnEndRequest(HeadlessEventLoop& loop);
  ~CloseOnEndRequest();
  CloseOnEndRequest(const CloseOnEndRequest&) = delete;
  CloseOnEndRequest& operator=(const CloseOnEndRequest&) = delete;
};

}  // namespace quellarn
