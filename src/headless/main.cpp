// quellarn: the command line, the unattended mode, and the window. The window toolkit is not part of this program:
// a window is shown by the window program installed beside it, run in this process's place, so that the unattended
// mode neither loads the toolkit nor pays for it in memory and start-up time.
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "headless/headless_program.h"
#include "platform/program_file.h"
#include "platform/settings.h"
#include "platform/system_service.h"
#include "window/program_options.h"

namespace quellarn {
namespace {

// Where the window program lies, seen from this program's folder; the build tree is laid out as an install is.
std::filesystem::path windowProgram() {
  return (runningProgramFile().parent_path() / QUELLARN_WINDOW_PROGRAM).lexically_normal();
}

int runWindow(int argc, char* argv[]) {
  const std::filesystem::path program = windowProgram();
  const std::string failure = replaceRunningProgram(program, std::vector<std::string>(argv, argv + argc));
  std::cerr << "quellarn: the window program " << program.string() << " cannot be run: " << failure
            << "\n(quellarn --headless runs without it)\n";
  return 1;
}

// The unattended mode on the settings of `settingsFile`; what stops it before its loop runs is said on standard error.
int runUnattended(const std::filesystem::path& settingsFile) {
  try {
    return runHeadless(loadSettings(settingsFile, std::cerr), std::cerr);
  } catch (const std::exception& error) {
    std::cerr << "quellarn: " << error.what() << '\n';
    return 1;
  }
}

}  // namespace
}  // namespace quellarn

int main(int argc, char* argv[]) {
  using namespace quellarn;
  const std::optional<ProgramOptions> read = readCommandLine(argc, argv, std::cerr);
  if (!read) return 2;
  const ProgramOptions& options = *read;
  if (options.help) {
    std::cout << programUsage(settingsPath());
    return 0;
  }
  if (options.version) {
    std::cout << versionLine("quellarn");
    return 0;
  }
  if (options.service) return runAsSystemService(runUnattended, std::cerr);
  if (!options.headless) return runWindow(argc, argv);
  return runUnattended(settingsPath());
}
