#pragma once
#include <string>
#include <string_view>

#include "platform/serial_error.h"

namespace quellarn {

// One line about the serial link for standard error, without its newline, for example
// "quellarn: COM3 (/dev/ttyUSB0): not opened: device in use by process 812 (minicom)". The device may be empty.
std::string linkEventLine(std::string_view port, std::string_view device, std::string_view event);

// The line for a port that could not be opened: `what` happened because of `failure`.
std::string portFailureLine(std::string_view port, std::string_view what, const SerialFailure& failure);

}  // namespace quellarn
