#include "platform/posix_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <utility>

namespace quellarn {
namespace {

PosixCalls& callsInForce() {
  static PosixCalls calls{
      .open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
      .read = ::read,
      .write = ::write,
      .poll = ::poll,
      .flock = ::flock,
  };
  return calls;
}

}  // namespace

const PosixCalls& posixCalls() { return callsInForce(); }

ScopedPosixCalls::ScopedPosixCalls(PosixCalls calls) : saved_(std::exchange(callsInForce(), std::move(calls))) {}

ScopedPosixCalls::~ScopedPosixCalls() { callsInForce() = std::move(saved_); }

}  // namespace quellarn
