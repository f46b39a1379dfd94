/*
 * Carries bytes between the terminal and the engine and turns the engine's deadline into a
 * timeout.
 */
#include "sim/terminal_service.h"

#include <algorithm>

namespace quellarn::sim {

void TerminalService::serveReadable(SimTime now) {
  const std::vector<std::uint8_t> received = terminal_.readAvailable();
  terminal_.write(engine_.receive(received, now));
}

void TerminalService::serveDeadline(SimTime now) {
  const auto deadline = engine_.deadline();
  if (deadline && now >= *deadline) terminal_.write(engine_.expire(now));
}

int TerminalService::millisecondsToDeadline(SimTime now) const {
  const auto deadline = engine_.deadline();
  if (!deadline) return -1;
  // A deadline already past gives 0, since a negative result would look like nothing waiting.
  return static_cast<int>(std::max<SimTime::rep>(0, (*deadline - now).count()));
}

}  // namespace quellarn::sim
