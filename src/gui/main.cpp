#include <QApplication>
#include <exception>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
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

void runWindow(const FormServices& services, const std::optional<QString>& screenshot) {
  ProgramWindow window(services);
  window.view().show();
  if (screenshot) saveScreenshotOnceShown(window.view(), *screenshot);
  QApplication::exec();
}

}  // namespace
}  // namespace quellarn

int main(int argc, char* argv[]) {
  using namespace quellarn;
  useStartingConsole();
  ProgramOptions options;
  try {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    options = parseProgramOptions(arguments);
  } catch (const std::invalid_argument& error) {
    std::cerr << "quellarn: " << error.what() << "\nTry 'quellarn --help'.\n";
    return 2;
  }
  if (options.help) {
    std::cout << programUsage(settingsPath());
    return 0;
  }
  if (options.version) {
    std::cout << versionLine("quellarn");
    return 0;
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
    runWindow(services, screenshot);
  } catch (const std::exception& error) {
    loop.runModal(error.what());
  }
  return 0;
}
