#pragma once
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>

#include "platform/comm_calls_win32.h"
#include "platform/line_settings.h"
#include "platform/serial_device.h"
#include "platform/serial_result.h"

namespace quellarn {

struct SerialOptions {
  // The Windows calls the port goes through.
  CommCalls* calls = &systemCommCalls();
  // How often reads try to open a device again that has vanished while open.
  std::chrono::milliseconds reopenInterval{1000};
  // Where a write that had to give up part of its block says so, one line each.
  std::ostream* writeProblems = &std::cerr;
};

// Opens the port named `path` (\\.\COMn or any other device name) for this program alone, with the line's
// time-outs and `settings`; Busy when another program holds it. The time-outs it had are put back before it closes.
// Once open, a device that vanishes (an unplugged adapter) is opened again under the same name with the same settings
// as soon as it can be, driven by the reads; until then reads give nothing and writes send nothing. A failure names
// `path` as its device. A write waits for a line that takes no more bytes only for as long as its block's time on
// the wire and a margin (WriteTimeLimit), then gives up the rest.
SerialResult<std::unique_ptr<SerialDevice>> openSerialDevice(const std::filesystem::path& path,
                                                             const LineSettings& settings,
                                                             const SerialOptions& options = {});

// Whether `path` could be opened now, or why not; it is closed again at once, settings untouched.
SerialCheck probeSerialDevice(const std::filesystem::path& path, const SerialOptions& options = {});

}  // namespace quellarn
