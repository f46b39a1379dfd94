#include "access/poll_scheduler.h"

#include <algorithm>

namespace quellarn {

PollScheduler::PollScheduler(EventLoop& loop, Clock& clock, Tzapis::LoadPreset loadPreset)
    : loop_(loop), clock_(clock), loadPreset_(std::move(loadPreset)), current_(startThread(1)) {}

PollScheduler::~PollScheduler() {
  for (auto& thread : retired_) thread->terminate();
  current_->terminate();
}

std::unique_ptr<Tzapis> PollScheduler::startThread(int pauseCount) {
  auto thread = std::make_unique<Tzapis>(loop_, clock_, loadPreset_, pauseCount);
  thread->Start();
  return thread;
}

void PollScheduler::restartIfStopped() {
  std::erase_if(retired_, [](const std::unique_ptr<Tzapis>& thread) { return thread->ended(); });
  if (!current_->stopRequested()) return;
  // The old thread may be waiting for this very thread to apply its load; it ends on its own once that is done.
  current_->terminate();
  const int pauseCount = current_->pauseCount();
  retired_.push_back(std::move(current_));
  current_ = startThread(pauseCount);
}

}  // namespace quellarn
