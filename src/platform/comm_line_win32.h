#pragma once
#include <windows.h>

#include <chrono>

#include "platform/line_settings.h"
#include "platform/write_time_limit.h"

namespace quellarn {

// The time-outs an open port runs with: a read of one byte returns as soon as it has come, or after 20 ms with
// nothing; a write gives up what the line has not taken within `writeLimit`, a whole number of milliseconds per
// byte, never less than a byte's time on the wire, and the margin.
COMMTIMEOUTS lineTimeouts(const WriteTimeLimit& writeLimit);

// How one character travels under the DCB.
CharacterFrame characterFrameOf(const DCB& dcb);

// The time that character takes on the line.
std::chrono::microseconds characterTimeOf(const DCB& dcb);

// Eight data bits, binary, no discarding of zero bytes, end-of-file character 1, parity checking as chosen, and the
// chosen rate, stop bits and parity; a field left empty, and every member not named, keeps what the port has.
void applyLineSettings(DCB& dcb, const LineSettings& settings);

}  // namespace quellarn
