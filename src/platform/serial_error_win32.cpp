#include "platform/serial_error_win32.h"

namespace quellarn {

SerialError serialErrorFromWin32(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DEVICE_NOT_CONNECTED:
      return SerialError::NotFound;
    // A port that another program holds refuses a second open with ERROR_ACCESS_DENIED.
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return SerialError::Busy;
    case ERROR_INVALID_NAME:
      return SerialError::NoSuchPort;
    case ERROR_GEN_FAILURE:
    case ERROR_BAD_COMMAND:
      return SerialError::DeviceFailed;
    default:
      return SerialError::Other;
  }
}

}  // namespace quellarn
