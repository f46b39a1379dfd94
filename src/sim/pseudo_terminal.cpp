/*
 * Opens a pseudo-terminal pair, sets it to raw mode and moves bytes through the master side. The
 * master is non-blocking, so reading stops when nothing is left and writing stops when the buffer
 * is full, and neither holds up an event loop.
 */
#include "sim/pseudo_terminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include "platform/posix_calls.h"
#include "sim/posix_call.h"

namespace quellarn::sim {

PseudoTerminal::PseudoTerminal(UniqueFd master, UniqueFd slave, std::string slavePath)
    : master_(std::move(master)), slave_(std::move(slave)), slavePath_(std::move(slavePath)) {}

PseudoTerminal PseudoTerminal::open() {
  // O_NOCTTY keeps the terminal from becoming the controlling terminal of this process.
  UniqueFd master(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!master) throwErrno("posix_openpt");
  // The slave device can be opened only after grantpt and unlockpt.
  if (grantpt(master.get()) != 0) throwErrno("grantpt");
  if (unlockpt(master.get()) != 0) throwErrno("unlockpt");
  char name[256];
  if (ptsname_r(master.get(), name, sizeof name) != 0) throwErrno("ptsname");
  UniqueFd slave(retryOnEintr([&] { return ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC); }));
  if (!slave) throwErrno(std::string("cannot open ") + name);
  termios settings{};
  if (tcgetattr(slave.get(), &settings) != 0) throwErrno("tcgetattr");
  // Without raw mode the terminal would echo, edit and translate bytes, which corrupts binary
  // frames.
  cfmakeraw(&settings);
  if (tcsetattr(slave.get(), TCSANOW, &settings) != 0) throwErrno("tcsetattr");
  return PseudoTerminal(std::move(master), std::move(slave), name);
}

std::vector<std::uint8_t> PseudoTerminal::readAvailable() {
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[512];
  for (;;) {
    const ssize_t count = retryOnEintr([&] { return ::read(master_.get(), chunk, sizeof chunk); });
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return bytes;
    if (count < 0) throwErrno("read " + slavePath_);
    if (count == 0) return bytes;
    bytes.insert(bytes.end(), chunk, chunk + count);
  }
}

void PseudoTerminal::write(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = retryOnEintr([&] { return ::write(master_.get(), bytes.data(), bytes.size()); });
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (written < 0) throwErrno("write " + slavePath_);
    // write may take only a part: 5 of 8 bytes leaves the last 3 for the next round.
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
}

}  // namespace quellarn::sim
