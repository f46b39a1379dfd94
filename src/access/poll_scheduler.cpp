#include "access/poll_scheduler.h"

#include <algorithm>

namespace quellarn {

PollScheduler::PollScheduler(EventLoop& loop, Clock& clock, Tzapis::LoadPreset loadPreset)
    : loop_(loop), clock_(clock), loadPreset_(std::move(loadPreset)), count_(clock), current_(startThread()) {}

PollScheduler::~PollScheduler() {
  for (auto& thread : retired_) thread->terminate();
  current_->terminate();
}

std::unique_ptr<Tzapis> PollScheduler::startThread() {
  auto thread = std::make_unique<Tzapis>(loop_, clock_, loadPreset_, count_);
  thread->Start();
  return thread;
}

void PollScheduler::restartIfStopped() {
  std::erase_if(retired_, [](const std::unique_ptr<Tzapis>& thread) { return thread->ended(); });
  if (!current_->stopRequested()) return;
  // The old thread may be waiting for this very thread to apply its load; that load is checked against the same count
  // as the successor's, and the old thread ends on its own once it is applied or dropped.
  current_->terminate();
  retired_.push_back(std::move(current_));
  current_ = startThread();
}

}  // namespace quellarn
