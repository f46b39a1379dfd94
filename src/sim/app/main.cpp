// quellarn-sim: the site outside the system, for commissioning and tests.
#include <fcntl.h>
#include <signal.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix_calls.h"
#include "platform/unique_fd.h"
#include "sim/app/sim_window.h"
#include "sim/command_interpreter.h"
#include "sim/device_link.h"
#include "sim/headless_loop.h"
#include "sim/posix_call.h"
#include "sim/pseudo_terminal.h"
#include "sim/signal_pipe.h"
#include "sim/sim_options.h"
#include "sim/site_engine.h"
#include "sim/terminal_service.h"
#include "sim/web_application.h"
#include "window/program_options.h"

namespace quellarn::sim {
namespace {

UniqueFd openScript(const std::filesystem::path& script) {
  UniqueFd file(retryOnEintr([&] { return ::open(script.c_str(), O_RDONLY | O_CLOEXEC); }));
  if (!file) throwErrno("cannot open " + script.string());
  return file;
}

// A mode kept out of the operator's way, for the documentation's picture of both programs on one (virtual) screen:
// with --screenshot PATH the window saves the whole screen into PATH when a signal ends the program. Taken out of
// `arguments`, so that the options stay as the usage shows them.
std::optional<std::string> takeScreenshotOption(std::vector<std::string_view>& arguments) {
  const auto at = std::find(arguments.begin(), arguments.end(), "--screenshot");
  if (at == arguments.end() || at + 1 == arguments.end()) return std::nullopt;
  std::string path(*(at + 1));
  arguments.erase(at, at + 2);
  return path;
}

int runSimulator(const SimOptions& options, const std::optional<std::string>& screenshot, int argc, char** argv) {
  const SignalPipe signals;
  WebApplication web(options.directory);
  if (options.assignment) web.assign((*options.assignment)[0], (*options.assignment)[1], (*options.assignment)[2]);
  SiteEngine engine;
  PseudoTerminal terminal = PseudoTerminal::open();
  std::optional<DeviceLink> link;
  if (options.link) link.emplace(*options.link, terminal.slavePath());
  std::cout << "device: " << terminal.slavePath() << std::endl;

  const SimTime origin = monotonicNow();
  TerminalService service(terminal, engine);
  if (!options.headless) return runWindow(argc, argv, service, engine, web, origin, signals.readFd(), screenshot);

  engine.log().setListener([origin](const LogEntry& entry) { std::cerr << logLine(entry, origin) << '\n'; });
  CommandInterpreter interpreter(engine, web, origin);
  const UniqueFd script = options.script ? openScript(*options.script) : UniqueFd();
  runHeadless(service, interpreter, script ? script.get() : STDIN_FILENO, signals.readFd(), std::cout);
  return 0;
}

}  // namespace
}  // namespace quellarn::sim

int main(int argc, char** argv) {
  using namespace quellarn::sim;
  SimOptions options;
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const std::optional<std::string> screenshot = takeScreenshotOption(arguments);
  try {
    options = parseSimOptions(arguments);
  } catch (const std::exception& error) {
    std::cerr << "quellarn-sim: " << error.what() << '\n' << kSimUsage;
    return 2;
  }
  if (options.help) {
    std::cout << kSimUsage;
    return 0;
  }
  if (options.version) {
    std::cout << quellarn::versionLine("quellarn-sim");
    return 0;
  }
  // A reader that has gone away ends the answers, not the process: the link still has to go.
  ::signal(SIGPIPE, SIG_IGN);
  try {
    return runSimulator(options, screenshot, argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "quellarn-sim: " << error.what() << '\n';
    return 1;
  }
}
