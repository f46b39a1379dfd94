#pragma once
#include <memory>
#include <vector>

#include "access/poll_thread.h"

namespace quellarn {

// The poll-request thread as the window sees it for the whole run. A disconnect stops the thread; without a new one the
// reader would never be polled again after a reconnect, so a connect after such a stop starts a successor. The pause
// count is the scheduler's, one for every thread it starts: a command loaded at any time waits for its send, also
// against a load that a stopped thread handed over before the connect.
class PollScheduler final : public PollPause {
 public:
  PollScheduler(EventLoop& loop, Clock& clock, Tzapis::LoadPreset loadPreset);
  // The loop's workers must have been released first.
  ~PollScheduler() override;
  PollScheduler(const PollScheduler&) = delete;
  PollScheduler& operator=(const PollScheduler&) = delete;

  void pause() override { count_.pause(); }
  void resume() override { count_.resume(); }
  int pauseCount() const { return count_.value(); }
  bool ended() const { return current_->ended(); }
  void requestStop() { current_->requestStop(); }

  // After a successful connect: a thread that was asked to stop gives way to a new one.
  void restartIfStopped();

 private:
  std::unique_ptr<Tzapis> startThread();

  EventLoop& loop_;
  Clock& clock_;
  Tzapis::LoadPreset loadPreset_;
  PauseCount count_;
  std::unique_ptr<Tzapis> current_;
  // Stopped threads that may still be finishing a cycle; never joined on the window thread while one could be
  // waiting for it.
  std::vector<std::unique_ptr<Tzapis>> retired_;
};

}  // namespace quellarn
