#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quellarn {

// What happens to an open device on its own, found by its reads.
enum class DeviceChange {
  Gone,      // it vanished: hang-up, unplugged adapter
  Reopened,  // it was opened again at the same path with the same settings
};

// One open serial port, as the window logic and the receiver thread use it.
//
// Threads: one thread reads (readByte); write, writeAhead, purge and close may come from another thread at the same
// time. close() is safe by itself against a read in progress: it ends the read, waits until it has returned and only
// then closes; every read after it returns nothing at once. Since close() waits for the reader, the reader must not
// hold, around readByte, a lock that the closing thread needs.
class SerialDevice {
 public:
  virtual ~SerialDevice() = default;

  // True from a successful open until close(). A device that has vanished while open still counts as open.
  virtual bool isOpen() const = 0;

  // One byte as soon as it has arrived, or nothing once a purge or close ends the wait (or a read time-out, where
  // the device has one). A device that has failed also gives nothing, after at least 20 ms; a read that opens it
  // again gives nothing at once.
  virtual std::optional<std::uint8_t> readByte() = 0;

  // Sends the bytes in order; nothing is reported, and nothing is sent once closed.
  virtual void write(std::span<const std::uint8_t> bytes) = 0;

  // Sends one byte ahead of any pending output, as far as the line allows.
  virtual void writeAhead(std::uint8_t byte) = 0;

  // Ends a read in progress at once, or the next read when none is in progress; bytes already received stay for
  // the read after it.
  virtual void purge() = 0;

  // Ends a read in progress, waits for it, writes back the settings the port had and releases it.
  virtual void close() = 0;

  // Reader: whether the line stays quiet for `silence` after the bytes read so far. False as soon as the driver holds
  // a byte that no read has taken, at once when it holds one already; true when `silence` passes without one, or when
  // a purge, close or failure ends the wait (which leaves the purge for the next read). It reads nothing.
  virtual bool staysQuiet(std::chrono::microseconds silence) = 0;

  // Reader: what has happened to the device since the last call, oldest first.
  virtual std::vector<DeviceChange> takeChanges() = 0;

  // The time one character takes on the line at its settings: start bit, data bits, parity bit and stop bits.
  virtual std::chrono::microseconds characterTime() const = 0;

  // Where the system has the device, for example "/dev/ttyUSB0".
  virtual std::string path() const = 0;
};

}  // namespace quellarn
