#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

#include "platform/thread.h"

namespace quellarn {

void lowerToIdlePriority() {
#ifdef SCHED_IDLE
  sched_param param{};
  param.sched_priority = 0;
  if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &param) == 0) return;
#endif
  // Without an idle class the highest nice value, 19, is the lowest priority there is.
  setpriority(PRIO_PROCESS, 0, 19);
}

void nameCallingThread(const char* name) {
  // Linux keeps 15 characters of it; a longer name is refused and the thread keeps the program's.
  pthread_setname_np(pthread_self(), name);
}

}  // namespace quellarn
