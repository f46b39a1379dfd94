#pragma once
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

#include "platform/uucp_lock.h"

namespace quellarn {

struct SerialOptions {
  // Where UUCP lock files are looked for; ours goes into the first writable one.
  std::vector<std::filesystem::path> lockDirectories = systemLockDirectories();
  // A read returns after this long when nothing has come. Without one it waits until a byte comes or it is woken
  // (purge, close), so an idle line costs no wake-ups.
  std::optional<std::chrono::milliseconds> readTimeout;
  // How often reads try to open a device again that has vanished while open.
  std::chrono::milliseconds reopenInterval{1000};
  // Where a write that had to give up part of its block says so, one line each.
  std::ostream* writeProblems = &std::cerr;
};

}  // namespace quellarn
