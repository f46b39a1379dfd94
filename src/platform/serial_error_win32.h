#pragma once
#include <windows.h>

#include "platform/serial_error.h"

namespace quellarn {

// Why CreateFileA did not open a port, from its GetLastError code.
SerialError serialErrorFromWin32(DWORD code);

}  // namespace quellarn
