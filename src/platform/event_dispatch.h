#pragma once
#include <functional>

#include "platform/message_boxes.h"

namespace quellarn {

// Runs one event from the outside (a tick, the operator's input, a worker's update, the window's creation).
// An error that leaves its handlers ends that event; its message goes to a message box and the program goes on.
class EventDispatch {
 public:
  explicit EventDispatch(MessageBoxes& boxes) : boxes_(boxes) {}

  void run(const std::function<void()>& event);
  MessageBoxes& boxes() { return boxes_; }

 private:
  MessageBoxes& boxes_;
};

}  // namespace quellarn
