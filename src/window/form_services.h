#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/serial_ports.h"

namespace quellarn {

// What the window needs of its platform, handed in by the program or by a test.
struct FormServices {
  EventLoop& loop;
  Clock& clock;
  // The ports COM1 to COM98 as connect opens them.
  SerialPorts& ports;
  // Holds up the window thread inside a handler; a test lets the time pass without sleeping.
  std::function<void(std::chrono::milliseconds)> pauseWindowThread = [](std::chrono::milliseconds pause) {
    std::this_thread::sleep_for(pause);
  };
};

}  // namespace quellarn
