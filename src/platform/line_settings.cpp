#include "platform/line_settings.h"

#include <cstdint>

namespace quellarn {

std::chrono::microseconds characterTime(unsigned baudRate, StopBits stopBits, Parity parity) {
  // In half bits, so that one and a half stop bits count exactly.
  unsigned halfBits = 2 * (1 + 8);
  if (parity != Parity::None) halfBits += 2;
  switch (stopBits) {
    case StopBits::One:
      halfBits += 2;
      break;
    case StopBits::OneAndHalf:
      halfBits += 3;
      break;
    case StopBits::Two:
      halfBits += 4;
      break;
  }
  const unsigned rate = baudRate == 0 ? 1 : baudRate;
  return std::chrono::microseconds((std::uint64_t{halfBits} * 1'000'000 + rate) / (2 * std::uint64_t{rate}));
}

}  // namespace quellarn
