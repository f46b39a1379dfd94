#pragma once
#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace quellarn::testing {

// Ends the test program, naming `step`, when the step is still running after `seconds`: a step that must never wait
// would otherwise hang the whole run without saying where. It fires only on a fault; a sound step never waits for it.
class HangGuard {
 public:
  explicit HangGuard(const char* step, unsigned seconds = 10) {
    step_ = step;
    struct sigaction action {};
    action.sa_handler = &onAlarm;
    ::sigaction(SIGALRM, &action, nullptr);
    ::alarm(seconds);
  }
  ~HangGuard() { ::alarm(0); }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

 private:
  static void onAlarm(int) {
    constexpr char kHung[] = "hung: ";
    static_cast<void>(::write(STDERR_FILENO, kHung, sizeof kHung - 1));
    static_cast<void>(::write(STDERR_FILENO, step_, std::strlen(step_)));
    static_cast<void>(::write(STDERR_FILENO, "\n", 1));
    ::_exit(1);
  }
  static inline const char* step_ = "";
};

}  // namespace quellarn::testing
