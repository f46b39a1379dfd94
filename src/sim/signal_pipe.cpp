/*
 * Lets a signal handler write a byte into a pipe whose other end an event loop can poll.
 */
#include "sim/signal_pipe.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>

#include "sim/posix_call.h"

namespace quellarn::sim {
namespace {

constexpr std::array<int, 3> kEndingSignals{SIGINT, SIGTERM, SIGHUP};
volatile sig_atomic_t signalWriteFd = -1;

extern "C" void onEndingSignal(int) {
  // The handler may interrupt code between a failed call and its look at errno.
  const int savedErrno = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = ::write(signalWriteFd, &byte, 1);
  errno = savedErrno;
}

}  // namespace

SignalPipe::SignalPipe() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throwErrno("pipe2");
  read_ = UniqueFd(fds[0]);
  write_ = UniqueFd(fds[1]);
  // Set before the handlers are installed, so that they find an open pipe.
  signalWriteFd = write_.get();
  struct sigaction action {};
  action.sa_handler = onEndingSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : kEndingSignals) {
    if (sigaction(signal, &action, nullptr) != 0) throwErrno("sigaction");
  }
}

SignalPipe::~SignalPipe() {
  // The handlers go first, while the pipe is still open.
  for (int signal : kEndingSignals) ::signal(signal, SIG_DFL);
  signalWriteFd = -1;
}

}  // namespace quellarn::sim
