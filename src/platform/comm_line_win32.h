#pragma once
#include <windows.h>

#include "platform/line_settings.h"

namespace quellarn {

// The time-outs an open port runs with: a read of one byte returns as soon as it has come, or after 20 ms with
// nothing; writes have no time-out.
COMMTIMEOUTS receiveTimeouts();

// Eight data bits, binary, no discarding of zero bytes, end-of-file character 1, parity checking as chosen, and the
// chosen rate, stop bits and parity; a field left empty, and every member not named, keeps what the port has.
void applyLineSettings(DCB& dcb, const LineSettings& settings);

}  // namespace quellarn
