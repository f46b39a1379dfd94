#pragma once
#include <optional>
#include <string>

#include "sim/sim_time.h"
#include "sim/site_engine.h"
#include "sim/terminal_service.h"
#include "sim/web_application.h"

namespace quellarn::sim {

// The simulator's window: coils as lamps, the card reader, the web application's controls, what the
// master exported, and the frame log. Runs until the window closes or `stopFd` (the signal pipe) fires; with
// `screenshot`, a stop by the signal pipe first saves the whole screen into that PNG file.
int runWindow(int argc, char** argv, TerminalService& service, SiteEngine& engine, WebApplication& web, SimTime origin,
              int stopFd, const std::optional<std::string>& screenshot);

}  // namespace quellarn::sim
