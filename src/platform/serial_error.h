#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace quellarn {

// Why a serial port could not be opened. System error numbers are turned into these in one place.
enum class SerialError {
  NoSuchPort,    // the port name names no port at all
  NotFound,      // no device behind the path
  Busy,          // another program holds the device
  AccessDenied,  // no permission to open the device
  NotATerminal,  // the path is not a serial device
  DeviceFailed,  // the device reported an I/O error
  Other,
};

SerialError serialErrorFromErrno(int errnoValue);

// A short English description, for diagnostics.
std::string_view serialErrorText(SerialError error);

// Whether nothing that could ever be opened stands behind a port: no such port, no device, or a built-in port with
// no hardware fitted (its device then fails with an I/O error). Worth no word while ports are only looked for.
bool meansNoDevice(SerialError error);

// A port that could not be opened: the reason and what else the system told about it.
struct SerialFailure {
  // Every reason on its own is a failure.
  SerialFailure(SerialError reason) : error(reason) {}  // NOLINT(google-explicit-constructor)

  SerialError error;
  // The device that was tried; empty when the port name names none.
  std::string device;
  // For a busy device, the program that its lock file names, and that program's command name where known.
  std::optional<long> holderPid;
  std::string holderName;
};

// The reason in a few words, with the program that holds a busy device where it is known, for example
// "device in use by process 812 (minicom)".
std::string serialFailureText(const SerialFailure& failure);

}  // namespace quellarn
