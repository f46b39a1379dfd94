#include "platform/fd_io.h"

#include <cerrno>

#include "platform/posix_calls.h"

namespace quellarn {
namespace {

// Blocks until `fd` takes more output; false when it never will.
bool waitUntilWritable(int fd) {
  pollfd writable{.fd = fd, .events = POLLOUT, .revents = 0};
  const int ready = pollUntilEvent(std::span(&writable, 1));
  return ready > 0 && (writable.revents & POLLOUT) != 0;
}

}  // namespace

int pollUntil(std::span<pollfd> fds, std::chrono::steady_clock::time_point deadline) {
  using std::chrono::milliseconds;
  // Each try waits only for what is left of the time.
  return retryOnEintr([&] {
    const auto left = std::chrono::ceil<milliseconds>(deadline - std::chrono::steady_clock::now());
    return posixCalls().poll(fds.data(), fds.size(), static_cast<int>(std::max(left, milliseconds(0)).count()));
  });
}

int pollUntilEvent(std::span<pollfd> fds) {
  return retryOnEintr([&] { return posixCalls().poll(fds.data(), fds.size(), -1); });
}

bool writeFully(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = retryOnEintr([&] { return posixCalls().write(fd, bytes.data(), bytes.size()); });
    if (written > 0) {
      bytes = bytes.subspan(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EAGAIN) {
      if (!waitUntilWritable(fd)) return false;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace quellarn
