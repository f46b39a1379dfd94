#include "platform/posix_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <utility>

namespace quellarn {
namespace {

// Built before main rather than on first use: a signal handler's wake-up may be the first call, and building the
// table there (its guard, its exit-time destructor's registration) is not safe in a handler.
PosixCalls callsInForce{
    .open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
    .read = ::read,
    .write = ::write,
    .poll = ::poll,
    .flock = ::flock,
};

}  // namespace

const PosixCalls& posixCalls() { return callsInForce; }

ScopedPosixCalls::ScopedPosixCalls(PosixCalls calls) : saved_(std::exchange(callsInForce, std::move(calls))) {}

ScopedPosixCalls::~ScopedPosixCalls() { callsInForce = std::move(saved_); }

}  // namespace quellarn
