#pragma once
#include <string_view>

#include "platform/serial_error.h"

namespace quellarn {

// A short English description of why a port did not open, for a failed test to say.
inline std::string_view serialErrorText(SerialError error) {
  switch (error) {
    case SerialError::NoSuchPort:
      return "no such port";
    case SerialError::NotFound:
      return "device not found";
    case SerialError::Busy:
      return "device in use by another program";
    case SerialError::AccessDenied:
      return "access to the device denied";
    case SerialError::NotATerminal:
      return "not a serial device";
    case SerialError::DeviceFailed:
      return "device error";
    case SerialError::Other:
      break;
  }
  return "device could not be opened";
}

}  // namespace quellarn
