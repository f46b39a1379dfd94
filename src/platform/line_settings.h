#pragma once
#include <array>
#include <chrono>
#include <optional>

namespace quellarn {

enum class StopBits { One, OneAndHalf, Two };
enum class Parity { None, Odd, Even, Mark };

// The rates a connection is offered, in the order the window lists them.
inline constexpr std::array<unsigned, 20> kOfferedBaudRates{
    110,   300,   600,    1200,   2400,   4800,   9600,   14400,  19200,   38400,
    56000, 57600, 115200, 128000, 230400, 256000, 460800, 921600, 1843200, 6250000,
};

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
