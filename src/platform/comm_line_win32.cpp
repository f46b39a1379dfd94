/*
 * Translates between the program's line settings and the Windows structures DCB and COMMTIMEOUTS.
 * Settings are written over a DCB that the caller supplies already filled, since members not
 * touched here keep their values. The character frame and character time are read back from a DCB,
 * so they follow what it holds and not what was asked for.
 */
#include "platform/comm_line_win32.h"

namespace quellarn {
namespace {

BYTE stopBitsOf(StopBits stopBits) {
  switch (stopBits) {
    case StopBits::One:
      return ONESTOPBIT;
    case StopBits::OneAndHalf:
      return ONE5STOPBITS;
    case StopBits::Two:
      return TWOSTOPBITS;
  }
  // A value that no case names falls back to one stop bit.
  return ONESTOPBIT;
}

BYTE parityOf(Parity parity) {
  switch (parity) {
    case Parity::None:
      return NOPARITY;
    case Parity::Odd:
      return ODDPARITY;
    case Parity::Even:
      return EVENPARITY;
    case Parity::Mark:
      return MARKPARITY;
  }
  return NOPARITY;
}

}  // namespace

COMMTIMEOUTS lineTimeouts(const WriteTimeLimit& writeLimit) {
  COMMTIMEOUTS timeouts{};
  // With interval and multiplier at zero, the constant alone bounds a read: 20 ms, however many
  // bytes are asked for.
  timeouts.ReadIntervalTimeout = 0;
  timeouts.ReadTotalTimeoutMultiplier = 0;
  timeouts.ReadTotalTimeoutConstant = 20;
  // The per-byte limit is rounded up to whole milliseconds: 1042 microseconds become 2 ms, so ten
  // bytes get 20 ms plus the margin. Rounding down would allow 1 ms, less than the byte needs.
  timeouts.WriteTotalTimeoutMultiplier =
      static_cast<DWORD>(std::chrono::ceil<std::chrono::milliseconds>(writeLimit.perByte).count());
  timeouts.WriteTotalTimeoutConstant = static_cast<DWORD>(writeLimit.margin.count());
  return timeouts;
}

CharacterFrame characterFrameOf(const DCB& dcb) {
  CharacterFrame frame{.baudRate = dcb.BaudRate, .parityBit = dcb.Parity != NOPARITY, .stopBits = StopBits::One};
  if (dcb.StopBits == ONE5STOPBITS) frame.stopBits = StopBits::OneAndHalf;
  if (dcb.StopBits == TWOSTOPBITS) frame.stopBits = StopBits::Two;
  return frame;
}

void applyLineSettings(DCB& dcb, const LineSettings& settings) {
  if (settings.baudRate) dcb.BaudRate = *settings.baudRate;
  if (settings.stopBits) dcb.StopBits = stopBitsOf(*settings.stopBits);
  if (settings.parity) dcb.Parity = parityOf(*settings.parity);
  // Unlike the optional fields above, this flag is written on every call, even when the parity
  // itself is left as the port has it.
  dcb.fParity = settings.checkParity ? TRUE : FALSE;
  dcb.ByteSize = 8;
  dcb.fBinary = TRUE;
  dcb.fNull = FALSE;
  dcb.EofChar = 1;
}

std::chrono::microseconds characterTimeOf(const DCB& dcb) {
  Parity parity = Parity::None;
  if (dcb.Parity == ODDPARITY) parity = Parity::Odd;
  if (dcb.Parity == EVENPARITY) parity = Parity::Even;
  // A space parity bit costs the time a mark bit does.
  if (dcb.Parity == MARKPARITY || dcb.Parity == SPACEPARITY) parity = Parity::Mark;
  // A driver that tells no rate is taken to run at the usual one.
  constexpr unsigned kUsualBaudRate = 9600;
  return characterTime(dcb.BaudRate != 0 ? dcb.BaudRate : kUsualBaudRate, characterFrameOf(dcb).stopBits, parity);
}

}  // namespace quellarn
