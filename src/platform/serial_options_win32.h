#pragma once
#include <chrono>
#include <iostream>

#include "platform/comm_calls_win32.h"

namespace quellarn {

struct SerialOptions {
  // The Windows calls the port goes through.
  CommCalls* calls = &systemCommCalls();
  // How often reads try to open a device again that has vanished while open.
  std::chrono::milliseconds reopenInterval{1000};
  // Where a write that had to give up part of its block says so, one line each.
  std::ostream* writeProblems = &std::cerr;
};

}  // namespace quellarn
