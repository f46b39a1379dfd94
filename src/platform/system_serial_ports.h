#pragma once
#include "platform/port_map.h"
#include "platform/serial_ports.h"
#include "platform/system_serial_device.h"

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
