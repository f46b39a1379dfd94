/*
 * Translates line settings into termios flags and puts them on an open terminal. configureTerminal
 * reads the current attributes, changes them through applyLineSettings and writes them back, so
 * flags not dealt with here survive. Rates outside the constant table go through setCustomBaudRate
 * after tcsetattr. SavedTerminal keeps the earlier attributes with the rate beside them and
 * restores the two in that same order.
 */
#include "platform/termios_line.h"

#include <array>
#include <utility>

#include "platform/custom_baud_rate.h"

namespace quellarn {
namespace {

constexpr std::array<std::pair<unsigned, speed_t>, 30> kBaudConstants{{
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
}};

// Left on, these flags would alter binary data: ICRNL turns a received 0x0D into 0x0A, and IXON
// takes 0x13 as a request to stop output.
void makeRaw(termios& attributes) {
  attributes.c_iflag &=
      ~tcflag_t{IGNBRK | BRKINT | IGNPAR | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IUCLC | IXON | IXANY | IXOFF};
  attributes.c_oflag &= ~tcflag_t{OPOST};
  attributes.c_lflag &= ~tcflag_t{ECHO | ECHONL | ICANON | ISIG | IEXTEN};
  attributes.c_cflag &= ~tcflag_t{CSIZE};
  attributes.c_cflag |= CS8 | CREAD | CLOCAL;
  // With VMIN 0 a read of a non-blocking terminal returns 0 when nothing is there; with 1 a 0 means a hang-up.
  attributes.c_cc[VMIN] = 1;
  attributes.c_cc[VTIME] = 0;
}

void applyParity(termios& attributes, Parity parity) {
  // All three bits are cleared first: a line going from Mark to Odd would otherwise keep CMSPAR
  // and stay on Mark.
  attributes.c_cflag &= ~tcflag_t{PARENB | PARODD | CMSPAR};
  switch (parity) {
    case Parity::None:
      break;
    case Parity::Odd:
      attributes.c_cflag |= PARENB | PARODD;
      break;
    case Parity::Even:
      attributes.c_cflag |= PARENB;
      break;
    case Parity::Mark:
      attributes.c_cflag |= PARENB | PARODD | CMSPAR;
      break;
  }
}

void applyStopBits(termios& attributes, StopBits stopBits) {
  switch (stopBits) {
    case StopBits::One:
      attributes.c_cflag &= ~tcflag_t{CSTOPB};
      break;
    case StopBits::Two:
      attributes.c_cflag |= CSTOPB;
      break;
    case StopBits::OneAndHalf:
      // Not a setting Linux has.
      break;
  }
}

}  // namespace

std::optional<speed_t> baudConstant(unsigned rate) {
  for (const auto& [value, constant] : kBaudConstants) {
    if (value == rate) return constant;
  }
  return std::nullopt;
}

void applyLineSettings(termios& attributes, const LineSettings& settings) {
  makeRaw(attributes);
  if (settings.baudRate) {
    if (const auto constant = baudConstant(*settings.baudRate)) {
      ::cfsetispeed(&attributes, *constant);
      ::cfsetospeed(&attributes, *constant);
    }
  }
  if (settings.parity) applyParity(attributes, *settings.parity);
  if (settings.stopBits) applyStopBits(attributes, *settings.stopBits);
  if (settings.checkParity) {
    // With IGNPAR and PARMRK cleared by makeRaw, a byte that fails the check is read as 0.
    attributes.c_iflag |= INPCK;
  } else {
    attributes.c_iflag &= ~tcflag_t{INPCK};
  }
}

CharacterFrame characterFrameOf(const termios& attributes, unsigned rate) {
  return {.baudRate = rate,
          .parityBit = (attributes.c_cflag & PARENB) != 0,
          .stopBits = (attributes.c_cflag & CSTOPB) != 0 ? StopBits::Two : StopBits::One};
}

CharacterFrame characterFrameOf(int fd) {
  termios attributes{};
  // A terminal that cannot be read gives a default frame, not an error.
  if (::tcgetattr(fd, &attributes) != 0) return {};
  return characterFrameOf(attributes, currentBaudRate(fd).value_or(0));
}

void configureTerminal(int fd, const LineSettings& settings) {
  termios attributes{};
  if (::tcgetattr(fd, &attributes) == 0) {
    applyLineSettings(attributes, settings);
    ::tcsetattr(fd, TCSANOW, &attributes);
  }
  // Has to follow tcsetattr, whose attributes still carry the old rate: 250000 has no constant, so
  // it is set here, while 0 leaves the rate alone.
  if (settings.baudRate && *settings.baudRate != 0 && !baudConstant(*settings.baudRate)) {
    setCustomBaudRate(fd, *settings.baudRate);
  }
  ::tcflush(fd, TCIOFLUSH);
}

std::optional<SavedTerminal> SavedTerminal::read(int fd) {
  termios attributes{};
  if (::tcgetattr(fd, &attributes) != 0) return std::nullopt;
  return SavedTerminal(attributes, currentBaudRate(fd));
}

void SavedTerminal::writeBack(int fd) const {
  ::tcsetattr(fd, TCSANOW, &attributes_);
  // A current rate that cannot be read counts as different, so the saved one is set then too;
  // without a saved rate only the attributes are restored.
  if (rate_ && currentBaudRate(fd) != rate_) setCustomBaudRate(fd, *rate_);
}

}  // namespace quellarn
