#pragma once
#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quellarn {

// What the command line asks of quellarn. It is read before anything else, so that --help and --version work
// where no window can be shown.
struct ProgramOptions {
  bool help = false;
  bool version = false;
  // The window's model and loop without a window, for a site PC that runs the program as a service.
  bool headless = false;
  // The same, run by Windows' service manager as a service.
  bool service = false;
  // A mode kept out of the operator's way, for the documentation: the window is rendered into this PNG file once
  // it is shown, and the program ends.
  std::optional<std::string> screenshot;
  // The window toolkit's own options (-platform NAME, -session ID, ...), handed on to it in their order.
  std::vector<std::string> toolkitArguments;
};

// The arguments after the program name. Throws std::invalid_argument naming what is wrong.
ProgramOptions parseProgramOptions(std::span<const std::string_view> arguments);

// The command line as main() is given it. Nothing when it is refused: then `errors` has been told why, and where to
// look for help.
std::optional<ProgramOptions> readCommandLine(int argc, char* argv[], std::ostream& errors);

// The text --help prints; `settings` is where the settings file is looked for.
std::string programUsage(const std::filesystem::path& settings);

// The version of these programs, for example "3.88".
std::string_view programVersion();

// What --version prints for `program`: its name and the version, one line.
std::string versionLine(std::string_view program);

}  // namespace quellarn
