#pragma once
#include <chrono>
#include <optional>

namespace quellarn {

enum class StopBits { One, OneAndHalf, Two };
enum class Parity { None, Odd, Even, Mark };

// The line settings chosen for one connection. A field left empty keeps what the port already has.
// Data bits are always eight.
struct LineSettings {
  std::optional<unsigned> baudRate;
  std::optional<StopBits> stopBits;
  std::optional<Parity> parity;
  bool checkParity = false;
};

// The time one character takes on a line at `baudRate`: a start bit, eight data bits, the parity bit where there is
// one, and the stop bits.
std::chrono::microseconds characterTime(unsigned baudRate, StopBits stopBits, Parity parity);

}  // namespace quellarn
