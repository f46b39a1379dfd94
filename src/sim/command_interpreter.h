#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/sim_time.h"
#include "sim/site_engine.h"
#include "sim/web_application.h"

namespace quellarn::sim {

// What one command line produced. The last line starts with "ok" or "error: "; data lines
// ("row ...", "frame ...") come before it.
struct CommandOutcome {
  std::vector<std::string> lines;                 // empty for a blank line or a comment
  std::optional<std::chrono::milliseconds> wait;  // print `lines` only once this has passed
  bool quit = false;
};

// The line commands of the headless simulator:
//   present <card> | remove | assign <worker> <cubicle> <line> | end <worker> | alarm on|off | spoil
//   coils | exported | log [count] | wait <ms> | quit
// Lines that are blank or start with '#' are skipped.
class CommandInterpreter {
 public:
  static constexpr std::size_t kDefaultLogCount = 20;

  // `origin`: the time that log lines count their seconds from.
  CommandInterpreter(SiteEngine& engine, WebApplication& web, SimTime origin)
      : engine_(engine), web_(web), origin_(origin) {}

  CommandOutcome execute(std::string_view line);

 private:
  CommandOutcome run(const std::vector<std::string>& words);
  CommandOutcome exported() const;
  CommandOutcome recentFrames(std::size_t count) const;

  SiteEngine& engine_;
  WebApplication& web_;
  SimTime origin_;
};

// Text with every byte outside printable ASCII, the backslash and the tab written as an escape
// (\r, \n, \t, \\, \xNN), so that one text always stays one field of one line.
std::string visibleText(std::string_view text);

// "ok coils 1=off 2=on ... 13=off"
std::string coilsLine(const SlaveState& slave);

}  // namespace quellarn::sim
