#pragma once
#include "platform/serial_ports.h"

namespace quellarn {

// A machine without serial ports: nothing to list, nothing to open.
class NoSerialPorts final : public SerialPorts {
 public:
  SerialCheck probe(std::string_view) override { return SerialError::NoSuchPort; }
  SerialResult<std::unique_ptr<SerialDevice>> open(std::string_view, const LineSettings&) override {
    return SerialError::NoSuchPort;
  }
};

}  // namespace quellarn
