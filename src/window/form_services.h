#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/event_loop.h"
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
  std::vector<CardEntry> cardTable = shippedSettings().cardTable;
};

}  // namespace quellarn
