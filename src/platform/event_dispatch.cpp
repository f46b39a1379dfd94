/*
 * Runs an event and shows an escaping std::exception in a message box; anything else thrown passes
 * on to the caller.
 */
#include "platform/event_dispatch.h"

#include <exception>

namespace quellarn {

void EventDispatch::run(const std::function<void()>& event) {
  try {
    event();
  } catch (const std::exception& error) {
    boxes_.show(error.what());
  }
}

}  // namespace quellarn
