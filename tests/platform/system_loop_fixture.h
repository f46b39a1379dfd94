#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "platform/headless_event_loop.h"
#include "platform/loop_wait.h"

namespace quellarn::testing {

// The window-less loop on the system's own wait, its message boxes kept.
class SystemLoop : public ::testing::Test {
 protected:
  std::unique_ptr<LoopWait> wait = systemLoopWait();
  std::ostringstream boxes;
  HeadlessEventLoop loop{*wait, boxes, ""};
};

}  // namespace quellarn::testing
