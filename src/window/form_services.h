#pragma once
#include "platform/clock.h"
#include "platform/event_loop.h"

namespace quellarn {

// What the window needs of its platform, handed in by the program or by a test.
struct FormServices {
  EventLoop& loop;
  Clock& clock;
};

}  // namespace quellarn
