#include <windows.h>

#include <mutex>
#include <stdexcept>
#include <system_error>

#include "platform/close_on_end_request.h"
#include "platform/end_requests_win32.h"

namespace quellarn {
namespace {

// Windows ends the process once the handler has returned from the console's close, a logoff or a shut-down, and
// ends it anyway after some seconds; the handler waits this long at most, so that the close comes first and the
// program ends by its own way out.
constexpr DWORD kCloseAllowance = 10000;

// The handler runs on a thread of its own, which Windows starts for each event.
std::mutex taken;
HeadlessEventLoop* closing = nullptr;
bool pending = false;

bool endsTheProcessOnReturn(DWORD event) {
  return event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT;
}

BOOL WINAPI onConsoleControl(DWORD event) {
  // A service hears of every user's logoff; the default handling lets it run on.
  if (event == CTRL_LOGOFF_EVENT && runsAsService()) return FALSE;
  {
    const std::lock_guard lock(taken);
    if (closing == nullptr) return FALSE;
    closing->requestClose();
  }
  // The main thread's return from the program ends this wait with the process.
  if (endsTheProcessOnReturn(event)) ::Sleep(kCloseAllowance);
  return TRUE;
}

}  // namespace

void requestEndOfProgram() noexcept {
  const std::lock_guard lock(taken);
  if (closing == nullptr) {
    pending = true;
    return;
  }
  closing->requestClose();
}

CloseOnEndRequest::CloseOnEndRequest(HeadlessEventLoop& loop) {
  const std::lock_guard lock(taken);
  if (closing != nullptr) throw std::logic_error("end requests already taken");
  if (!::SetConsoleCtrlHandler(onConsoleControl, TRUE)) {
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), "SetConsoleCtrlHandler");
  }
  closing = &loop;
  if (pending) loop.requestClose();
  pending = false;
}

CloseOnEndRequest::~CloseOnEndRequest() {
  const std::lock_guard lock(taken);
  ::SetConsoleCtrlHandler(onConsoleControl, FALSE);
  closing = nullptr;
}

}  // namespace quellarn
