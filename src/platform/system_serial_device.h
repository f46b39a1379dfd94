#pragma once
#include <filesystem>
#include <memory>

#include "platform/line_settings.h"
#include "platform/serial_device.h"
#include "platform/serial_result.h"
// Each system's options for its serial devices; this is the one place that chooses.
#ifdef _WIN32
#include "platform/serial_options_win32.h"
#else
#include "platform/serial_options_posix.h"
#endif

namespace quellarn {

// Opens the device at `path` (a terminal device such as /dev/ttyUSB0, or \\.\COMn or any other device name on
// Windows) for this program alone and puts `settings` on it; Busy when another program holds it. The settings it had
// (on Windows, the line's time-outs) are put back before it closes. Once open, a device that vanishes (hang-up,
// unplugged adapter) is opened again at the same path with the same settings as soon as it can be, driven by the
// reads; until then reads give nothing and writes send nothing. A failure names `path` as its device. A write waits for a line that takes no more bytes
// only for as long as its block's time on the wire and a margin (WriteTimeLimit), then gives up the rest.
SerialResult<std::unique_ptr<SerialDevice>> openSerialDevice(const std::filesystem::path& path,
                                                             const LineSettings& settings,
                                                             const SerialOptions& options = {});

// Whether `path` could be opened now, under the same rules, or why not; it is closed again at once, settings
// untouched.
SerialCheck probeSerialDevice(const std::filesystem::path& path, const SerialOptions& options = {});

}  // namespace quellarn
