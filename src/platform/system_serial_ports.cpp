/*
 * Turns a port number into a device path through the port map, then hands that path and the stored
 * options to the system's serial functions.
 */
#include "platform/system_serial_ports.h"

#include <utility>

namespace quellarn {

SystemSerialPorts::SystemSerialPorts(PortMap ports, SerialOptions options)
    : ports_(std::move(ports)), options_(std::move(options)) {}

SerialCheck SystemSerialPorts::probe(std::string_view number) {
  const std::optional<std::string> path = ports_.pathOf(number);
  // A number without a path ends here, before any device is touched.
  if (!path) return SerialError::NoSuchPort;
  return probeSerialDevice(*path, options_);
}

SerialResult<std::unique_ptr<SerialDevice>> SystemSerialPorts::open(std::string_view number,
                                                                    const LineSettings& settings) {
  const std::optional<std::string> path = ports_.pathOf(number);
  if (!path) return SerialError::NoSuchPort;
  return openSerialDevice(*path, settings, options_);
}

}  // namespace quellarn
