#pragma once
#include <chrono>
#include <cstdint>
#include <optional>

namespace quellarn {

enum class TtyReadOutcome {
  Byte,     // one byte arrived
  Nothing,  // the deadline passed with none
  Woken,    // the wake descriptor became readable
  HungUp,   // the device is gone: hang-up, error, or end of file
};

struct TtyRead {
  TtyReadOutcome outcome;
  std::uint8_t byte = 0;
};

// Waits until a byte can be read from the non-blocking terminal `fd`, `wakeFd` becomes readable or `deadline`
// passes, and reads the byte; without a deadline only a byte or the wake ends the wait. A wake leaves waiting bytes
// where they are.
TtyRead readByteUntil(int fd, int wakeFd, std::optional<std::chrono::steady_clock::time_point> deadline);

// The wait of readByteUntil without the read: Byte when one can be read now.
TtyReadOutcome awaitByteUntil(int fd, int wakeFd, std::optional<std::chrono::steady_clock::time_point> deadline);

// Waits until `wakeFd` becomes readable or `deadline` passes.
void waitForWake(int wakeFd, std::chrono::steady_clock::time_point deadline);

}  // namespace quellarn
