#include "platform/headless_event_loop.h"

#include <algorithm>

#include "platform/cp1250.h"

namespace quellarn {
namespace {

// A box's text may hold line ends; on the stream it is one line.
std::string oneLine(std::string text) {
  std::ranges::replace_if(text, [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

}  // namespace

HeadlessEventLoop::HeadlessEventLoop(LoopWait& wait, std::ostream& boxes, std::string boxPrefix)
    : wait_(wait),
      boxes_(boxes),
      boxPrefix_(std::move(boxPrefix)),
      updates_(mutex_, changed_, [&wait] { wait.wake(); }) {}

HeadlessEventLoop::~HeadlessEventLoop() { releaseWorkers(); }

EventLoop::TimerId HeadlessEventLoop::startTimer(std::chrono::milliseconds interval, Tick onTick) {
  const TimerId id = nextTimerId_++;
  // A timer of no interval would hold the loop in its ticks; it ticks once a millisecond.
  interval = std::max(interval, std::chrono::milliseconds(1));
  timers_.emplace(id, Timer{interval, wait_.now() + interval, std::move(onTick)});
  return id;
}

void HeadlessEventLoop::stopTimer(TimerId id) { timers_.erase(id); }

bool HeadlessEventLoop::postAndWait(Update update) { return updates_.postAndWait(std::move(update)); }

void HeadlessEventLoop::runModal(const std::string& text) {
  boxes_ << boxPrefix_ << oneLine(utf8FromCp1250(text)) << std::endl;
}

void HeadlessEventLoop::quit() { quitRequested_ = true; }

void HeadlessEventLoop::releaseWorkers() { updates_.release(); }

void HeadlessEventLoop::requestClose() noexcept {
  closeRequested_ = true;
  wait_.wake();
}

void HeadlessEventLoop::run() {
  while (!quitRequested_) {
    if (closeRequested_.exchange(false) && close_) {
      close_();
      continue;
    }
    bool handled = updates_.applyNext();
    // No more ticks a turn than there are timers, even when a handler outlasts its interval.
    for (std::size_t left = timers_.size(); left > 0 && !quitRequested_ && fireOneDueTimer(); --left) handled = true;
    if (!handled && !quitRequested_) wait_.waitUntil(nextDue());
  }
}

bool HeadlessEventLoop::fireOneDueTimer() {
  const LoopWait::Millis now = wait_.now();
  const auto earliest = std::ranges::min_element(timers_, {}, [](const auto& entry) { return entry.second.due; });
  if (earliest == timers_.end() || earliest->second.due > now) return false;
  Timer& timer = earliest->second;
  // Ticks missed while the thread was busy are not made up for: the next one is an interval after this one.
  timer.due += timer.interval;
  if (timer.due <= now) timer.due = now + timer.interval;
  // The tick may stop or restart its own timer.
  const Tick tick = timer.onTick;
  tick();
  return true;
}

std::optional<LoopWait::Millis> HeadlessEventLoop::nextDue() const {
  const auto earliest = std::ranges::min_element(timers_, {}, [](const auto& entry) { return entry.second.due; });
  if (earliest == timers_.end()) return std::nullopt;
  return earliest->second.due;
}

}  // namespace quellarn
