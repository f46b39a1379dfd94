#pragma once
#include <filesystem>
#include <span>

#include "platform/serial_result.h"
#include "platform/unique_fd.h"
#include "platform/uucp_lock.h"

namespace quellarn {

// A terminal device that this program holds alone, the way serial programs keep off each other's ports: an advisory
// flock (which holds for root too), the terminal's exclusive mode (which root may bypass, so it is also checked) and
// a UUCP lock file. All of them are released when it closes.
class ExclusiveTty {
 public:
  // Opens read/write, non-blocking, not as controlling terminal, closed on exec. Busy when anyone else holds it.
  static SerialResult<ExclusiveTty> open(const std::filesystem::path& path,
                                         std::span<const std::filesystem::path> lockDirectories);

  ExclusiveTty(ExclusiveTty&&) noexcept = default;
  ExclusiveTty& operator=(ExclusiveTty&&) = delete;
  ~ExclusiveTty();

  int fd() const { return fd_.get(); }

 private:
  ExclusiveTty(UucpLock lock, UniqueFd fd) : lock_(std::move(lock)), fd_(std::move(fd)) {}

  // Declared first so that it is removed last, after the device is closed.
  UucpLock lock_;
  UniqueFd fd_;
};

}  // namespace quellarn
