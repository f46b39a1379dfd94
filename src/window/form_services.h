#pragma once
#include <vector>

#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/settings.h"

namespace quellarn {

// What the window needs of its platform and its settings, handed in by the program or by a test.
struct FormServices {
  EventLoop& loop;
  Clock& clock;
  std::vector<CardEntry> cardTable = shippedSettings().cardTable;
};

}  // namespace quellarn
