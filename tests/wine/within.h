#pragma once
#include <chrono>
#include <functional>
#include <thread>

namespace quellarn::testing {

// Whether `condition` comes to hold within `limit`, looked at every 20 ms: for what another process does.
inline bool within(std::chrono::milliseconds limit, const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace quellarn::testing
