#pragma once
#include <poll.h>
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <functional>

namespace quellarn {

// Repeats a system call that a signal interrupted. Returns the first other result, with errno as that call left it.
template <typename Call>
auto retryOnEintr(Call call) {
  for (;;) {
    auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

// The system calls that the file and device code makes again when a signal interrupts them, taken from one table so
// that a test can make them fail the way a real line or disk now and then does (EINTR, EIO).
struct PosixCalls {
  std::function<int(const char* path, int flags, mode_t mode)> open;
  std::function<ssize_t(int fd, void* buffer, std::size_t count)> read;
  std::function<ssize_t(int fd, const void* bytes, std::size_t count)> write;
  std::function<int(pollfd* fds, nfds_t count, int timeoutMs)> poll;
  std::function<int(int fd, int operation)> flock;
};

// The table in force: the system's own calls, unless a test has put others in place.
const PosixCalls& posixCalls();

// Puts `calls` in force for its lifetime. Only while no other thread makes these calls.
class ScopedPosixCalls {
 public:
  explicit ScopedPosixCalls(PosixCalls calls);
  ~ScopedPosixCalls();
  ScopedPosixCalls(const ScopedPosixCalls&) = delete;
  ScopedPosixCalls& operator=(const ScopedPosixCalls&) = delete;

 private:
  PosixCalls saved_;
};

}  // namespace quellarn
