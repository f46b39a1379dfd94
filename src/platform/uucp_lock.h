#pragma once
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial_result.h"

namespace quellarn {

// The lock directories serial programs on Linux share.
std::vector<std::filesystem::path> systemLockDirectories();

// A UUCP lock file LCK..<device> that keeps other serial programs off a port; removed when released.
// It may hold no file at all, when no lock directory was writable.
class UucpLock {
 public:
  UucpLock() = default;
  UucpLock(UucpLock&& other) noexcept;
  UucpLock& operator=(UucpLock&& other) noexcept;
  UucpLock(const UucpLock&) = delete;
  UucpLock& operator=(const UucpLock&) = delete;
  ~UucpLock();

  // Takes the lock for `deviceName` (the device's file name, for example ttyUSB0). Busy when a live process holds it
  // in any of `directories`, naming that process; a lock whose process is gone is removed. The new file goes into
  // the first directory where it can be made.
  static SerialResult<UucpLock> take(std::string_view deviceName, std::span<const std::filesystem::path> directories);

 private:
  explicit UucpLock(std::filesystem::path file) : file_(std::move(file)) {}
  void release();

  std::filesystem::path file_;
};

// The owner a lock file names: ASCII decimal, blanks around it allowed. Empty when it names no process.
std::optional<pid_t> lockFileOwner(std::string_view content);

// The usual lock file text: the process id right-aligned in ten characters and a newline.
std::string lockFileContent(pid_t owner);

}  // namespace quellarn
