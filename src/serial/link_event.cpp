/*
 * Builds the messages about the link; portFailureLine joins the event and the failure's text, then
 * leaves the common frame of port and device to linkEventLine.
 */
#include "serial/link_event.h"

namespace quellarn {

std::string linkEventLine(std::string_view port, std::string_view device, std::string_view event) {
  std::string line = "quellarn: ";
  line += port;
  if (!device.empty()) {
    line += " (";
    line += device;
    line += ')';
  }
  line += ": ";
  line += event;
  return line;
}

std::string portFailureLine(std::string_view port, std::string_view what, const SerialFailure& failure) {
  std::string event(what);
  event += ": ";
  event += serialFailureText(failure);
  return linkEventLine(port, failure.device, event);
}

}  // namespace quellarn
