#include "platform/write_time_limit.h"

#include <cstdint>

namespace quellarn {
namespace {

constexpr unsigned kSlowestOfferedRate = 110;
constexpr std::chrono::milliseconds kMargin{1000};

// Counted in half bits, so that one and a half stop bits come out whole.
unsigned halfBitsPerCharacter(const CharacterFrame& frame) {
  const unsigned startAndData = 1 + 8;
  const unsigned parity = frame.parityBit ? 1 : 0;
  unsigned stopHalfBits = 2;
  if (frame.stopBits == StopBits::OneAndHalf) stopHalfBits = 3;
  if (frame.stopBits == StopBits::Two) stopHalfBits = 4;
  return 2 * (startAndData + parity) + stopHalfBits;
}

}  // namespace

std::chrono::milliseconds WriteTimeLimit::forBlock(std::size_t bytes) const {
  const auto onTheWire = perByte * static_cast<std::chrono::microseconds::rep>(bytes);
  return std::chrono::ceil<std::chrono::milliseconds>(onTheWire) + margin;
}

WriteTimeLimit writeTimeLimitFor(const CharacterFrame& frame) {
  const unsigned rate = frame.baudRate != 0 ? frame.baudRate : kSlowestOfferedRate;
  constexpr std::uint64_t kHalfBitMicroseconds = 500'000;
  const std::uint64_t numerator = std::uint64_t{halfBitsPerCharacter(frame)} * kHalfBitMicroseconds;
  // Rounded up, so that a block is never given less than its time on the wire.
  const auto perByte = static_cast<std::chrono::microseconds::rep>((numerator + rate - 1) / rate);
  return {std::chrono::microseconds(perByte), kMargin};
}

}  // namespace quellarn
