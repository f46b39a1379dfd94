#pragma once
#include <atomic>

#include "access/poll_pause.h"
#include "platform/clock.h"

namespace quellarn {

// The poller's counted pause, one for the whole run. Every poll-request thread waits on it and every load is checked
// against it, also the load that a thread stopped by a disconnect handed over before its successor started: a command
// loaded after a pause stays in the request fields until it has been sent, whichever thread polls.
class PauseCount final : public PollPause {
 public:
  // Starts at 1: the poller is created paused.
  explicit PauseCount(Clock& clock) : clock_(clock) {}

  // On the window thread. Each change goes through the clock, so that every wait on it looks again.
  void pause() override;
  void resume() override;
  // Also in a wait's condition, under the clock's lock.
  int value() const { return count_; }

 private:
  Clock& clock_;
  std::atomic<int> count_{1};
};

}  // namespace quellarn
