#pragma once
#include <chrono>

namespace quellarn::testing {

// The processor time all threads of this process have used so far, for the tests that a wait does not spin.
std::chrono::milliseconds processCpuTime();

}  // namespace quellarn::testing
