#pragma once
#include <poll.h>

#include <chrono>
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

}  // namespace quellarn
