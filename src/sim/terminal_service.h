#pragma once
#include "sim/pseudo_terminal.h"
#include "sim/sim_time.h"
#include "sim/site_engine.h"

namespace quellarn::sim {

// Both front ends serve the line the same way: on readable, and when the engine's deadline comes.
class TerminalService {
 public:
  TerminalService(PseudoTerminal& terminal, SiteEngine& engine) : terminal_(terminal), engine_(engine) {}

  int fd() const { return terminal_.masterFd(); }
  const std::string& devicePath() const { return terminal_.slavePath(); }
  // Reads what arrived, answers it.
  void serveReadable(SimTime now);
  // Once the silence has passed: drops stale bytes, answers a request found behind them.
  void serveDeadline(SimTime now);
  // Milliseconds until serveDeadline has work, at least 0; -1 when nothing waits.
  int millisecondsToDeadline(SimTime now) const;

 private:
  PseudoTerminal& terminal_;
  SiteEngine& engine_;
};

}  // namespace quellarn::sim
