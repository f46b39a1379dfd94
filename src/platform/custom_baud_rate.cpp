// Only the kernel's termios definitions here: <termios.h> must not be included in this file.
#include "platform/custom_baud_rate.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace quellarn {

void setCustomBaudRate(int fd, unsigned rate) {
  termios2 settings{};
  if (::ioctl(fd, TCGETS2, &settings) != 0) return;
  settings.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
  settings.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
  settings.c_ispeed = rate;
  settings.c_ospeed = rate;
  ::ioctl(fd, TCSETS2, &settings);
}

std::optional<unsigned> currentBaudRate(int fd) {
  termios2 settings{};
  if (::ioctl(fd, TCGETS2, &settings) != 0) return std::nullopt;
  return settings.c_ospeed;
}

}  // namespace quellarn
