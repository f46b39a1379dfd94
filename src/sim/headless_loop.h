#pragma once
#include <ostream>

#include "sim/command_interpreter.h"
#include "sim/terminal_service.h"

namespace quellarn::sim {

// Serves the line and runs the commands that arrive on `commandFd`, one answer each on `answers`,
// until "quit", the end of the commands, or a byte on `stopFd` (the signal pipe). The line is served
// all the time, also during a "wait" and while no command comes.
void runHeadless(TerminalService& service, CommandInterpreter& interpreter, int commandFd, int stopFd,
                 std::ostream& answers);

}  // namespace quellarn::sim
