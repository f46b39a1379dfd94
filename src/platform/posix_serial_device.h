#pragma once
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "platform/line_settings.h"
#include "platform/serial_device.h"
#include "platform/serial_result.h"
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

// Opens the terminal device at `path` for this program alone and puts `settings` on it. Busy when another program
// holds it. Once open, a device that vanishes (hang-up, unplugged adapter) is opened again at the same path with the
// same settings as soon as it can be, driven by the reads; until then reads give nothing and writes send nothing.
// A failure names `path` as its device. A write waits for a line that takes no more bytes only for as long as its
// block's time on the wire and a margin (WriteTimeLimit), then gives up the rest.
SerialResult<std::unique_ptr<SerialDevice>> openSerialDevice(const std::filesystem::path& path,
                                                             const LineSettings& settings,
                                                             const SerialOptions& options = {});

// Whether `path` could be opened now, under the same rules, or why not; it is closed again at once, settings
// untouched.
SerialCheck probeSerialDevice(const std::filesystem::path& path, const SerialOptions& options = {});

}  // namespace quellarn
