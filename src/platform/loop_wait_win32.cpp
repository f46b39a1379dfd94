#include <windows.h>

#include <algorithm>
#include <system_error>

#include "platform/loop_wait.h"

namespace quellarn {
namespace {

// Sleeps on an auto-reset event: SetEvent is all a wake-up takes, which the console's control handler may do from
// its own thread.
class EventLoopWait final : public LoopWait {
 public:
  explicit EventLoopWait(HANDLE event) : event_(event) {}
  ~EventLoopWait() override { ::CloseHandle(event_); }
  EventLoopWait(const EventLoopWait&) = delete;
  EventLoopWait& operator=(const EventLoopWait&) = delete;

  Millis now() const override { return clock_.now(); }

  void waitUntil(std::optional<Millis> deadline) override {
    DWORD timeout = INFINITE;
    // INFINITE itself is no time-out, so the longest finite one stops short of it.
    if (deadline) timeout = static_cast<DWORD>(std::clamp<Millis::rep>((*deadline - now()).count(), 0, INFINITE - 1));
    ::WaitForSingleObject(event_, timeout);
  }

  void wake() noexcept override { ::SetEvent(event_); }

 private:
  SteadyClock clock_;
  HANDLE event_;
};

}  // namespace

std::unique_ptr<LoopWait> systemLoopWait() {
  const HANDLE event = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (event == nullptr) throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), "CreateEvent");
  return std::make_unique<EventLoopWait>(event);
}

}  // namespace quellarn
