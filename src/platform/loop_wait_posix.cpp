#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <system_error>

#include "platform/loop_wait.h"
#include "platform/wake_event.h"

namespace quellarn {
namespace {

// Sleeps in poll() on an eventfd: a write to it is all a wake-up takes, which a signal handler may do.
class PollLoopWait final : public LoopWait {
 public:
  explicit PollLoopWait(WakeEvent wake) : wake_(std::move(wake)) {}

  Millis now() const override { return clock_.now(); }

  void waitUntil(std::optional<Millis> deadline) override {
    int timeout = -1;
    if (deadline) timeout = static_cast<int>(std::clamp<Millis::rep>((*deadline - now()).count(), 0, INT_MAX));
    pollfd woken{wake_.fd(), POLLIN, 0};
    // A signal that ends the poll early (EINTR) is a wake-up like any other.
    if (::poll(&woken, 1, timeout) > 0) wake_.clear();
  }

  void wake() noexcept override {
    const int savedErrno = errno;
    wake_.signal();
    errno = savedErrno;
  }

 private:
  SteadyClock clock_;
  WakeEvent wake_;
};

}  // namespace

std::unique_ptr<LoopWait> systemLoopWait() {
  std::optional<WakeEvent> wake = WakeEvent::create();
  if (!wake) throw std::system_error(errno, std::generic_category(), "eventfd");
  return std::make_unique<PollLoopWait>(std::move(*wake));
}

}  // namespace quellarn
