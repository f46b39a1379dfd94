#include <QApplication>
#include <exception>
#include <iostream>
#include <optional>

#include "gui/program_window.h"
#include "gui/qt_event_loop.h"
#include "gui/screen_text.h"
#include "gui/screenshot.h"
#include "platform/clock.h"
#include "platform/port_map.h"
#include "platform/settings.h"
#include "platform/system_serial_ports.h"
#include "platform/wall_clock.h"
#include "window/main_window.h"

namespace quellarn {
namespace {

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
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("quellarn"));
  const std::optional<QString> screenshot = screenshotPath(QApplication::arguments());
  if (screenshot) closeMessageBoxesAsTheyOpen();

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
