#pragma once
#include <chrono>
#include <cstddef>
#include <vector>

#include "platform/event_loop.h"

namespace quellarn {

// The window's loop with every timer running kSpeedUp times faster and its ticks counted, so that a test sees the
// 5-second timers tick without waiting for them. Everything else goes to the loop underneath unchanged.
class FastTimersLoop final : public EventLoop {
 public:
  static constexpr int kSpeedUp = 100;

  explicit FastTimersLoop(EventLoop& loop) : loop_(loop) {}

  TimerId startTimer(std::chrono::milliseconds interval, Tick onTick) override {
    const std::size_t started = ticks_.size();
    ticks_.push_back(0);
    return loop_.startTimer(interval / kSpeedUp, [this, started, onTick = std::move(onTick)] {
      ++ticks_[started];
      onTick();
    });
  }
  void stopTimer(TimerId id) override { loop_.stopTimer(id); }
  bool postAndWait(Update update) override { return loop_.postAndWait(std::move(update)); }
  void runModal(const std::string& text) override { loop_.runModal(text); }
  void quit() override { loop_.quit(); }
  void releaseWorkers() override { loop_.releaseWorkers(); }

  // Ticks so far of the timer started `started`-th, counting from 0.
  int ticks(std::size_t started) const { return started < ticks_.size() ? ticks_[started] : 0; }

 private:
  EventLoop& loop_;
  std::vector<int> ticks_;  // by start order; the window thread alone touches it
};

}  // namespace quellarn
