#pragma once

namespace quellarn {

// Why a serial port could not be opened. System error numbers are turned into these in one place.
enum class SerialError {
  NoSuchPort,    // the port name names no port at all
  NotFound,      // no device behind the path
  Busy,          // another program holds the device
  AccessDenied,  // no permission to open the device
  NotATerminal,  // the path is not a serial device
  DeviceFailed,  // the device reported an I/O error
  Other,
};

SerialError serialErrorFromErrno(int errnoValue);

}  // namespace quellarn
