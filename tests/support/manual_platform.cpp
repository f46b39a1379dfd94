#include "support/manual_platform.h"

#include <limits>
#include <stdexcept>

namespace quellarn {
namespace {
// Only a hung worker takes this long; failing beats hanging the test run.
constexpr auto kSettlePatience = std::chrono::seconds(20);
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
  Posted item{std::move(update), false, trackedCaller()};
  std::unique_lock lock(mutex_);
  if (released_) return false;
  posted_.push_back(&item);
  if (item.tracked) --running_;
  changed_.notify_all();
  // An update already being applied finishes first: it lives in this frame.
  changed_.wait(lock, [&] { return item.done || (released_ && !item.applying); });
  return item.done;
}

void ManualPlatform::runModal(const std::string& text) {
  shown_.push_back(text);
  if (modalScript_) modalScript_(text);
}

void ManualPlatform::quit() { quitRequested_ = true; }

void ManualPlatform::releaseWorkers() {
  std::lock_guard lock(mutex_);
  released_ = true;
  for (Posted* item : posted_) {
    if (item->tracked) ++running_;
  }
  posted_.clear();
  changed_.notify_all();
}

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
    Posted* item = nullptr;
    {
      std::unique_lock lock(mutex_);
      if (!changed_.wait_for(lock, kSettlePatience, [&] { return !posted_.empty() || running_ <= 0; })) {
        throw std::runtime_error("workers did not settle");
      }
      if (posted_.empty()) return;
      item = takeNextLocked();
    }
    apply(*item);
  }
}

int ManualPlatform::applyPosted(std::chrono::milliseconds patience) {
  int applied = 0;
  for (;;) {
    Posted* item = nullptr;
    {
      std::unique_lock lock(mutex_);
      if (applied == 0 && patience.count() > 0) {
        changed_.wait_for(lock, patience, [&] { return !posted_.empty(); });
      }
      if (posted_.empty()) return applied;
      item = takeNextLocked();
    }
    apply(*item);
    ++applied;
  }
}

bool ManualPlatform::waitForPosted(std::chrono::milliseconds patience) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, patience, [&] { return !posted_.empty(); });
}

ManualPlatform::Posted* ManualPlatform::takeNextLocked() {
  Posted* item = posted_.front();
  posted_.pop_front();
  item->applying = true;
  return item;
}

void ManualPlatform::apply(Posted& item) {
  // The worker goes on even when its update throws; the error reaches the test.
  struct Done {
    ManualPlatform& platform;
    Posted& item;
    ~Done() {
      std::lock_guard lock(platform.mutex_);
      item.done = true;
      if (item.tracked) ++platform.running_;
      platform.changed_.notify_all();
    }
  } done{*this, item};
  item.update();
}

Clock::Millis ManualPlatform::nextEventLocked() const {
  Millis next = kNever;
  for (const auto& [id, timer] : timers_) next = std::min(next, timer.due);
  for (const auto& [deadline, unused] : sleeperDeadlines_) {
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
  settle();
  while (fireOneDueTimer()) settle();
}

void ManualPlatform::jump(Millis by) {
  std::lock_guard lock(mutex_);
  now_ += by;
  wakeSleepersLocked();
}

}  // namespace quellarn
