#pragma once
#include <chrono>
#include <filesystem>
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
};

// Opens the port named `path` (\\.\COMn or any other device name) for this program alone, with the receive
// time-outs and `settings`; Busy when another program holds it. The time-outs it had are put back before it closes.
// Once open, a device that vanishes (an unplugged adapter) is opened again under the same name with the same settings
// as soon as it can be, driven by the reads; until then reads give nothing and writes send nothing.
SerialResult<std::unique_ptr<SerialDevice>> openSerialDevice(const std::filesystem::path& path,
                                                             const LineSettings& settings,
                                                             const SerialOptions& options = {});

// Whether `path` could be opened now; it is closed again at once, settings untouched.
bool probeSerialDevice(const std::filesystem::path& path, const SerialOptions& options = {});

}  // namespace quellarn
