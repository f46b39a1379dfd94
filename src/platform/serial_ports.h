#pragma once
#include <memory>
#include <string_view>

#include "platform/line_settings.h"
#include "platform/serial_device.h"
#include "platform/serial_result.h"

namespace quellarn {

// The ports COM1, COM2, ... by the number after "COM", given as text ("1", "12"). A text that is not such a number
// names no port: probe and open fail with NoSuchPort. A failure names the device that was tried.
class SerialPorts {
 public:
  virtual ~SerialPorts() = default;

  // Whether the port could be opened now, or why not; it is closed again at once.
  virtual SerialCheck probe(std::string_view number) = 0;

  virtual SerialResult<std::unique_ptr<SerialDevice>> open(std::string_view number, const LineSettings& settings) = 0;
};

}  // namespace quellarn
