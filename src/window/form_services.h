#pragma once
#include <chrono>
#include <functional>
#include <iostream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/serial_ports.h"
#include "platform/settings.h"
#include "platform/wall_clock.h"

namespace quellarn {

// What the window needs of its platform and its settings, handed in by the program or by a test.
struct FormServices {
  EventLoop& loop;
  Clock& clock;
  WallClock& wallClock;
  // Where every line read from an exchange file is echoed: standard output in the program.
  std::ostream& echo;
  // The directory shared with the web application, ending in its separator.
  std::string exchangeDir;
  // The ports COM1 to COM98 as connect opens them.
  SerialPorts& ports;
  std::vector<CardEntry> cardTable = shippedSettings().cardTable;
  // Holds up the window thread inside a handler; a test lets the time pass without sleeping.
  std::function<void(std::chrono::milliseconds)> pauseWindowThread = [](std::chrono::milliseconds pause) {
    std::this_thread::sleep_for(pause);
  };
  // Where the program says what the window leaves out (which file or port, and why), one line at a time.
  std::ostream& diagnostics = std::cerr;
};

}  // namespace quellarn
