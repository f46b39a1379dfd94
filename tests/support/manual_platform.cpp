/*
 * Gives the program a clock that stands still until a test moves it, so the test decides when
 * timers fire and waits end. advance() alternates settle(), which applies updates until no tracked
 * worker runs, with firing due timers, then steps to the next event. The clock, generation_ and
 * the counts of running and sleeping workers are shared under mutex_; the timers are changed
 * without it and belong to the thread that drives the clock.
 */
#include "support/manual_platform.h"

#include <limits>
#include <stdexcept>

namespace quellarn {
namespace {
// Only a hung worker takes this long; failing beats hanging the test run.
constexpr auto kSettlePatience = std::chrono::seconds(20);
// Stands for no event at all, which sends advance() straight to its target.
constexpr Clock::Millis kNever{std::numeric_limits<Clock::Millis::rep>::max()};
}  // namespace

Clock::Millis ManualPlatform::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

bool ManualPlatform::waitUntil(Millis deadline, const Condition& ready, const Condition& abandon) {
  const bool tracked = trackedCaller();
  std::unique_lock lock(mutex_);
  for (;;) {
    if (abandon()) return false;
    if (now_ >= deadline && ready()) return true;
    // Taken under the same lock as the checks above, so a change after them gives another number
    // and cannot be missed.
    const std::uint64_t seen = generation_;
    if (tracked) {
      sleeperDeadlines_.emplace(deadline, 0);
      ++sleepers_;
      --running_;
      changed_.notify_all();
    }
    // wakeSleepersLocked() counts this thread as running again and forgets its deadline.
    changed_.wait(lock, [&] { return generation_ != seen; });
  }
}

void ManualPlatform::change(const Change& mutate) {
  std::lock_guard lock(mutex_);
  mutate();
  wakeSleepersLocked();
}

void ManualPlatform::wakeSleepersLocked() {
  ++generation_;
  // Sleepers count as running before they have resumed; otherwise settle() could find no worker
  // running and return too early.
  running_ += sleepers_;
  sleepers_ = 0;
  sleeperDeadlines_.clear();
  changed_.notify_all();
}

EventLoop::TimerId ManualPlatform::startTimer(std::chrono::milliseconds interval, Tick onTick) {
  const TimerId id = nextTimerId_++;
  timers_[id] = Timer{interval, now() + interval, std::move(onTick)};
  return id;
}

void ManualPlatform::stopTimer(TimerId id) { timers_.erase(id); }

int ManualPlatform::activeTimers() const { return static_cast<int>(timers_.size()); }

bool ManualPlatform::postAndWait(Update update) {
  return updates_.postAndWait(std::move(update), trackedCaller() ? this : nullptr);
}

void ManualPlatform::runModal(const std::string& text) {
  shown_.push_back(text);
  if (modalScript_) modalScript_(text);
}

void ManualPlatform::quit() { quitRequested_ = true; }

void ManualPlatform::releaseWorkers() { updates_.release(); }

void ManualPlatform::workerRunning() {
  std::lock_guard lock(mutex_);
  ++running_;
}

void ManualPlatform::workerStill() {
  std::lock_guard lock(mutex_);
  --running_;
  changed_.notify_all();
}

void ManualPlatform::settle() {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      if (!changed_.wait_for(lock, kSettlePatience, [&] { return updates_.queuedLocked() || running_ <= 0; })) {
        throw std::runtime_error("workers did not settle");
      }
      // With an empty queue, the wait ended because no worker runs.
      if (!updates_.queuedLocked()) return;
    }
    updates_.applyNext();
  }
}

int ManualPlatform::applyPosted(std::chrono::milliseconds patience) {
  // Waits for the first update only; the loop then takes whatever is queued.
  if (patience.count() > 0) updates_.waitForUpdate(patience);
  int applied = 0;
  while (updates_.applyNext()) ++applied;
  return applied;
}

bool ManualPlatform::waitForPosted(std::chrono::milliseconds patience) { return updates_.waitForUpdate(patience); }

Clock::Millis ManualPlatform::nextEventLocked() const {
  Millis next = kNever;
  for (const auto& [id, timer] : timers_) next = std::min(next, timer.due);
  for (const auto& [deadline, unused] : sleeperDeadlines_) {
    // A deadline already reached is skipped: its sleeper waits for a condition, not for time. The
    // deadlines ascend, so the first later one is the nearest.
    if (deadline > now_) {
      next = std::min(next, deadline);
      break;
    }
  }
  return next;
}

bool ManualPlatform::fireOneDueTimer() {
  const Millis current = now();
  auto earliest = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it->second.due <= current && (earliest == timers_.end() || it->second.due < earliest->second.due)) {
      earliest = it;
    }
  }
  if (earliest == timers_.end()) return false;
  Timer& timer = earliest->second;
  timer.due += timer.interval;
  // Missed ticks collapse into one: due at 100 with an interval of 100 and the clock at 350, the
  // next is due at 450, not 200.
  if (timer.due <= current) timer.due = current + timer.interval;
  Tick tick = timer.onTick;  // the handler may stop or restart this very timer
  tick();
  return true;
}

void ManualPlatform::advance(Millis by) {
  const Millis target = now() + by;
  for (;;) {
    settle();
    while (fireOneDueTimer()) settle();
    Millis next;
    {
      std::lock_guard lock(mutex_);
      next = nextEventLocked();
      if (next > target) {
        now_ = target;
        wakeSleepersLocked();
      } else {
        now_ = next;
        wakeSleepersLocked();
      }
    }
    if (next > target) break;
  }
  // Reaching the target woke the sleepers, which get their turn before the call returns.
  settle();
  while (fireOneDueTimer()) settle();
}

// Fires no timer and applies no update; overdue timers wait for the next advance().
void ManualPlatform::jump(Millis by) {
  std::lock_guard lock(mutex_);
  now_ += by;
  wakeSleepersLocked();
}

}  // namespace quellarn
