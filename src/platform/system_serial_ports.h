#pragma once
#include "platform/port_map.h"
// Each system's serial device and its options; this is the one place that chooses.
#ifdef _WIN32
#include "platform/serial_device_win32.h"
#else
#include "platform/posix_serial_device.h"
#endif
#include "platform/serial_ports.h"

namespace quellarn {

// The machine's own serial devices, found through the port map.
class SystemSerialPorts final : public SerialPorts {
 public:
  explicit SystemSerialPorts(PortMap ports, SerialOptions options = {});

  SerialCheck probe(std::string_view number) override;
  SerialResult<std::unique_ptr<SerialDevice>> open(std::string_view number, const LineSettings& settings) override;

 private:
  PortMap ports_;
  SerialOptions options_;
};

}  // namespace quellarn
