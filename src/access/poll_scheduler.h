#pragma once
#include <memory>
#include <vector>

#include "access/poll_thread.h"

namespace quellarn {

// The poll-request thread as the window sees it for the whole run. A disconnect stops the thread; without a new one the
// reader would never be polled again after a reconnect, so a connect after such a stop starts a successor that takes
// over the pause count, and a command loaded meanwhile still waits for its send.
class PollScheduler final : public PollPause {
 public:
  PollScheduler(EventLoop& loop, Clock& clock, Tzapis::LoadPreset loadPreset);
  // The loop's workers must have been released first.
  ~PollScheduler() override;
  PollScheduler(const PollScheduler&) = delete;
  PollScheduler& operator=(const PollScheduler&) = delete;

  void pause() override { current_->pause(); }
  void resume() override { current_->resume(); }
  int pauseCount() const { return current_->pauseCount(); }
  bool ended() const { return current_->ended(); }
  void requestStop() { current_->requestStop(); }

  // After a successful connect: a thread that was asked to stop gives way to a new one.
  void restartIfStopped();

 private:
  std::unique_ptr<Tzapis> startThread(int pauseCount);

  EventLoop& loop_;
  Clock& clock_;
  Tzapis::LoadPreset loadPreset_;
  std::unique_ptr<Tzapis> current_;
  // Stopped threads that may still be finishing a cycle; never joined on the window thread while one could be
  // waiting for it.
  std::vector<std::unique_ptr<Tzapis>> retired_;
};

}  // namespace quellarn
