#include "platform/fd_io.h"

#include <cerrno>
#include <optional>

#include "platform/posix_calls.h"

namespace quellarn {
namespace {

using TimePoint = std::chrono::steady_clock::time_point;

// Blocks until `fd` takes more output, or until `deadline` when there is one. Gives the error when it never will,
// 0 when the deadline came first, and nothing when it is ready.
std::optional<int> waitUntilWritable(int fd, std::optional<TimePoint> deadline) {
  pollfd writable{.fd = fd, .events = POLLOUT, .revents = 0};
  const std::span one(&writable, 1);
  const int ready = deadline ? pollUntil(one, *deadline) : pollUntilEvent(one);
  if (ready < 0) return errno;
  if (ready == 0) return 0;
  if ((writable.revents & POLLOUT) == 0) return EIO;
  return std::nullopt;
}

WriteOutcome writeWaiting(int fd, std::span<const std::uint8_t> bytes, std::optional<TimePoint> deadline) {
  WriteOutcome outcome;
  while (outcome.written < bytes.size()) {
    const std::span<const std::uint8_t> rest = bytes.subspan(outcome.written);
    const ssize_t written = retryOnEintr([&] { return posixCalls().write(fd, rest.data(), rest.size()); });
    if (written > 0) {
      outcome.written += static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EAGAIN) {
      if (const std::optional<int> stopped = waitUntilWritable(fd, deadline)) {
        outcome.error = *stopped;
        break;
      }
    } else {
      outcome.error = written < 0 ? errno : EIO;
      break;
    }
  }
  return outcome;
}

}  // namespace

int pollUntil(std::span<pollfd> fds, TimePoint deadline) {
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
  return writeWaiting(fd, bytes, std::nullopt).written == bytes.size();
}

WriteOutcome writeUntil(int fd, std::span<const std::uint8_t> bytes, TimePoint deadline) {
  return writeWaiting(fd, bytes, deadline);
}

}  // namespace quellarn
