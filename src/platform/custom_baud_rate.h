#pragma once
#include <optional>

namespace quellarn {

// Rates that have no B constant go through the kernel's termios2 interface. This header stays free of the kernel's
// termios definitions, which clash with <termios.h>.

// Sets input and output rate to `rate` as an arbitrary rate. A driver that refuses keeps the rate it had.
void setCustomBaudRate(int fd, unsigned rate);

// The output rate the driver has now, whichever way it was set.
std::optional<unsigned> currentBaudRate(int fd);

}  // namespace quellarn
