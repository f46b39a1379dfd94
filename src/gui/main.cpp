#include <QApplication>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "gui/program_window.h"
#include "gui/qt_event_loop.h"
#include "gui/screen_text.h"
#include "gui/screenshot.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/port_map.h"
#include "platform/settings.h"
#include "platform/system_serial_ports.h"
#include "platform/wall_clock.h"
#include "window/main_window.h"
#include "window/monitoring_files.h"
#include "window/program_options.h"

namespace quellarn {
namespace {

// The program's name and `arguments`, as the toolkit takes them: ended by a null pointer.
std::vector<char*> commandLineFor(char* program, std::vector<std::string>& arguments) {
  std::vector<char*> commandLine{program};
  for (std::string& argument : arguments) commandLine.push_back(argument.data());
  commandLine.push_back(nullptr);
  return commandLine;
}

void runWindow(const FormServices& services, const LogSettings& logs, const std::optional<QString>& screenshot) {
  ProgramWindow window(services);
  const MonitoringFiles files(window.form(), services, logs);
  window.view().show();
  if (screenshot) saveScreenshotOnceShown(window.view(), *screenshot);
  QApplication::exec();
}

}  // namespace
}  // namespace quellarn

// The window program, run by quellarn in its own place when a window is wanted; quellarn has read the command line.
int main(int argc, char* argv[]) {
  using namespace quellarn;
  useStartingConsole();
  std::optional<ProgramOptions> read = readCommandLine(argc, argv, std::cerr);
  if (!read) return 2;
  ProgramOptions& options = *read;
  if (options.help || options.version || options.headless || options.service) {
    std::cerr << "quellarn-window: the window of quellarn; run quellarn for --help, --version, --headless and "
                 "--service\n";
    return 2;
  }

  std::vector<char*> toolkitArgv = commandLineFor(argv[0], options.toolkitArguments);
  int toolkitArgc = static_cast<int>(toolkitArgv.size()) - 1;
  QApplication application(toolkitArgc, toolkitArgv.data());
  QGuiApplication::setDesktopFileName(QStringLiteral("quellarn"));
  std::optional<QString> screenshot;
  if (options.screenshot) {
    screenshot = QString::fromStdString(*options.screenshot);
    closeMessageBoxesAsTheyOpen();
  }

  QtEventLoop loop(descriptionText(form1Description().caption));
  SteadyClock clock;
  LocalWallClock wallClock;
  try {
    // The one place where the window's platform is put together, from the settings file read once at start.
    const Settings settings = loadSettings(settingsPath(), std::cerr);
    SystemSerialPorts ports{PortMap{settings.ports}};
    const FormServices services{loop, clock, wallClock, std::cout, settings.exchangeDir, ports, settings.cardTable};
    runWindow(services, settings.log, screenshot);
  } catch (const std::exception& error) {
    loop.runModal(error.what());
  }
  return 0;
}
