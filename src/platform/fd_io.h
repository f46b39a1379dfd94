#pragma once
#include <poll.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

namespace quellarn {

// poll() until an event or the deadline; EINTR resumes with the time left. Returns poll's result.
int pollUntil(std::span<pollfd> fds, std::chrono::steady_clock::time_point deadline);
// poll() until an event, however long it takes; EINTR resumes. Returns poll's result.
int pollUntilEvent(std::span<pollfd> fds);

// Writes every byte: EINTR is retried, a partial write is completed, a full non-blocking descriptor is waited for.
// Stops at the first real error and says whether all bytes went out.
bool writeFully(int fd, std::span<const std::uint8_t> bytes);

struct WriteOutcome {
  std::size_t written = 0;
  // Why fewer bytes went out: the error that stopped the write, or 0 when the deadline came first.
  int error = 0;
};

// The same, but a full descriptor is waited for only until `deadline`.
WriteOutcome writeUntil(int fd, std::span<const std::uint8_t> bytes, std::chrono::steady_clock::time_point deadline);

}  // namespace quellarn
