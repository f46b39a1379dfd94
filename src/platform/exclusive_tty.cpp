/*
 * Claims a serial device in steps: the lock file, the open, the flock, then the terminal's
 * exclusive mode. A step that fails returns its error, and the destructors of the locals undo the
 * steps before it.
 */
#include "platform/exclusive_tty.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <system_error>

#include "platform/posix_calls.h"

namespace quellarn {
namespace {

SerialError lastError() { return serialErrorFromErrno(errno); }

bool inExclusiveMode(int fd) {
  int exclusive = 0;
  return ::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
}

}  // namespace

SerialResult<ExclusiveTty> ExclusiveTty::open(const std::filesystem::path& path,
                                              std::span<const std::filesystem::path> lockDirectories) {
  // Lock files name the device itself, so a link to it is resolved first.
  std::error_code resolveError;
  const std::filesystem::path device = std::filesystem::canonical(path, resolveError);
  if (resolveError) return serialErrorFromErrno(resolveError.value());

  SerialResult<UucpLock> lock = UucpLock::take(device.filename().string(), lockDirectories);
  if (!lock) return lock.failure();

  UniqueFd fd(::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) return lastError();
  if (retryOnEintr([&] { return posixCalls().flock(fd.get(), LOCK_EX | LOCK_NB); }) != 0) return lastError();
  // Asked before TIOCEXCL, since afterwards the flag found would be this program's own. A failed
  // query counts as not exclusive.
  if (inExclusiveMode(fd.get())) return SerialError::Busy;
  if (::ioctl(fd.get(), TIOCEXCL) != 0) return lastError();
  return ExclusiveTty(std::move(lock.value()), std::move(fd));
}

ExclusiveTty::~ExclusiveTty() {
  // The mode belongs to the terminal, not to this descriptor, so it could outlast the close while
  // another descriptor is open.
  if (fd_) ::ioctl(fd_.get(), TIOCNXCL);
}

}  // namespace quellarn
