/*
 * Wraps a non-blocking eventfd whose kernel counter carries a wake from one thread to another's
 * poll.
 */
#include "platform/wake_event.h"

#include <sys/eventfd.h>

#include <cstdint>

#include "platform/posix_calls.h"

namespace quellarn {

std::optional<WakeEvent> WakeEvent::create() {
  UniqueFd fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!fd) return std::nullopt;
  return WakeEvent(std::move(fd));
}

void WakeEvent::signal() {
  const std::uint64_t one = 1;
  retryOnEintr([&] { return posixCalls().write(fd_.get(), &one, sizeof one); });
}

void WakeEvent::clear() {
  std::uint64_t count = 0;
  // One read takes the whole counter back to 0, so several signals before it collapse into one
  // wake.
  retryOnEintr([&] { return posixCalls().read(fd_.get(), &count, sizeof count); });
}

}  // namespace quellarn
