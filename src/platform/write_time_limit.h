#pragma once
#include <chrono>
#include <cstddef>

#include "platform/line_settings.h"

namespace quellarn {

// How one character travels: a start bit, eight data bits, the parity bit when there is one, the stop bits.
struct CharacterFrame {
  // Bits a second; 0 when the line does not say.
  unsigned baudRate = 0;
  bool parityBit = false;
  StopBits stopBits = StopBits::One;
};

// How long a write of one block may wait for the line: the block's own time on the wire and a margin on top. A line
// that has taken less by then has stopped (flow control held off, a stuck adapter), and the rest is given up, so
// that the window thread goes on. Kept as a time per byte and a constant, the form Windows' write time-outs take.
struct WriteTimeLimit {
  std::chrono::microseconds perByte;
  std::chrono::milliseconds margin;

  // Whole milliseconds, rounded up.
  std::chrono::milliseconds forBlock(std::size_t bytes) const;
};

// A line whose rate is not known is timed as the slowest rate the window offers.
WriteTimeLimit writeTimeLimitFor(const CharacterFrame& frame);

}  // namespace quellarn
