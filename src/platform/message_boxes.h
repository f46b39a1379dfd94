#pragma once
#include <set>
#include <string>

#include "platform/event_loop.h"

namespace quellarn {

// Shows modal message boxes through the loop, but never stacks a second box with the text of one still open:
// timer ticks run inside an open box, so a message that every tick repeats would otherwise nest without bound.
// A repeated request counts as shown and closed; other texts, and the same text once closed, are shown.
class MessageBoxes {
 public:
  explicit MessageBoxes(EventLoop& loop) : loop_(loop) {}

  void show(const std::string& text);

 private:
  EventLoop& loop_;
  std::set<std::string> open_;
};

}  // namespace quellarn
