/*
 * Waits on a terminal and a wake descriptor in a single poll, and reads at most one byte per call.
 * readByteUntil reads only after awaitByteUntil reports Byte, so both rank simultaneous events the
 * same way.
 */
#include "platform/tty_read.h"

#include <poll.h>

#include <array>
#include <cerrno>

#include "platform/fd_io.h"
#include "platform/posix_calls.h"

namespace quellarn {

TtyReadOutcome awaitByteUntil(int fd, int wakeFd, std::optional<std::chrono::steady_clock::time_point> deadline) {
  std::array<pollfd, 2> fds{{{.fd = fd, .events = POLLIN, .revents = 0},  //
                             {.fd = wakeFd, .events = POLLIN, .revents = 0}}};
  const int ready = deadline ? pollUntil(fds, *deadline) : pollUntilEvent(fds);
  if (ready < 0) return TtyReadOutcome::HungUp;
  if (ready == 0) return TtyReadOutcome::Nothing;
  // Checked before the terminal, so a wake wins when both are ready and the waiting byte stays
  // unread.
  if (fds[1].revents != 0) return TtyReadOutcome::Woken;
  // Poll reports hang-up and error unasked; when POLLIN comes along with them, the bytes still
  // waiting are read first.
  if ((fds[0].revents & POLLIN) == 0) return TtyReadOutcome::HungUp;
  return TtyReadOutcome::Byte;
}

TtyRead readByteUntil(int fd, int wakeFd, std::optional<std::chrono::steady_clock::time_point> deadline) {
  const TtyReadOutcome awaited = awaitByteUntil(fd, wakeFd, deadline);
  if (awaited != TtyReadOutcome::Byte) return {awaited};

  std::uint8_t byte = 0;
  const ssize_t count = retryOnEintr([&] { return posixCalls().read(fd, &byte, 1); });
  if (count == 1) return {TtyReadOutcome::Byte, byte};
  // Someone else took the byte first; the line is still there.
  if (count < 0 && errno == EAGAIN) return {TtyReadOutcome::Nothing};
  // A count of 0, end of file, lands here together with the remaining errors.
  return {TtyReadOutcome::HungUp};
}

void waitForWake(int wakeFd, std::chrono::steady_clock::time_point deadline) {
  std::array<pollfd, 1> fds{{{.fd = wakeFd, .events = POLLIN, .revents = 0}}};
  pollUntil(fds, deadline);
}

}  // namespace quellarn
