/*
 * Reads the process-wide CPU clock and cuts it down to whole milliseconds.
 */
#include <time.h>

#include "support/process_cpu_time.h"

namespace quellarn::testing {

std::chrono::milliseconds processCpuTime() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  // 1 s and 2,999,999 ns give 1002 ms.
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::seconds(now.tv_sec) +
                                                                std::chrono::nanoseconds(now.tv_nsec));
}

}  // namespace quellarn::testing
