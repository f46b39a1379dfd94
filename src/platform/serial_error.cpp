/*
 * Maps errno values to a few reasons why a port did not open, and puts those reasons into English.
 * serialFailureText takes its words from serialErrorText unless the device is busy and the process
 * that holds it is known.
 */
#include "platform/serial_error.h"

#include <cerrno>
#include <string>

namespace quellarn {

SerialError serialErrorFromErrno(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
      return SerialError::NotFound;
    case EBUSY:
    // EWOULDBLOCK equals EAGAIN on Linux, so a further case for EAGAIN would not compile there.
    case EWOULDBLOCK:
      return SerialError::Busy;
    case EACCES:
    case EPERM:
    case EROFS:
      return SerialError::AccessDenied;
    case ENOTTY:
      return SerialError::NotATerminal;
    case EIO:
      return SerialError::DeviceFailed;
    default:
      return SerialError::Other;
  }
}

std::string_view serialErrorText(SerialError error) {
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
    // Leaves the switch for the general text below. Without a default label the compiler can warn
    // about a reason that has no text.
    case SerialError::Other:
      break;
  }
  return "device could not be opened";
}

bool meansNoDevice(SerialError error) {
  return error == SerialError::NoSuchPort || error == SerialError::NotFound || error == SerialError::DeviceFailed;
}

std::string serialFailureText(const SerialFailure& failure) {
  // A holder's name without a process id is not shown.
  if (failure.error != SerialError::Busy || !failure.holderPid) return std::string(serialErrorText(failure.error));
  std::string text = "device in use by process ";
  text += std::to_string(*failure.holderPid);
  if (!failure.holderName.empty()) {
    text += " (";
    text += failure.holderName;
    text += ')';
  }
  return text;
}

}  // namespace quellarn
