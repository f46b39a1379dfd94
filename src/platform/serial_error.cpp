#include "platform/serial_error.h"

#include <cerrno>

namespace quellarn {

SerialError serialErrorFromErrno(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
      return SerialError::NotFound;
    case EBUSY:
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

}  // namespace quellarn
