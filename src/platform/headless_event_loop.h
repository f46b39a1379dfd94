#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>

#include "platform/event_loop.h"
#include "platform/loop_wait.h"
#include "platform/posted_updates.h"

namespace quellarn {

// The window thread's loop where there is no window: timers on the wait's time, the workers' updates, and message
// boxes as lines of text that count as closed once written. Build it and run it on the thread that plays the window
// thread.
class HeadlessEventLoop final : public EventLoop {
 public:
  // Every message box becomes one line on `boxes`: `boxPrefix`, then the box's text in UTF-8.
  HeadlessEventLoop(LoopWait& wait, std::ostream& boxes, std::string boxPrefix);
  ~HeadlessEventLoop() override;
  HeadlessEventLoop(const HeadlessEventLoop&) = delete;
  HeadlessEventLoop& operator=(const HeadlessEventLoop&) = delete;

  TimerId startTimer(std::chrono::milliseconds interval, Tick onTick) override;
  void stopTimer(TimerId id) override;
  bool postAndWait(Update update) override;
  void runModal(const std::string& text) override;
  void quit() override;
  void releaseWorkers() override;

  // Handles events until quit() has been called and the handler that called it has returned. Each turn takes the
  // close request, then one worker's update, then the timers due, no more ticks than there are timers, so that
  // neither starves the other.
  void run();

  // What the window's close box does here: run on the loop's thread, between events, after requestClose().
  void setCloseHandler(std::function<void()> close) { close_ = std::move(close); }
  // From any thread, and from a signal handler: asks for the close, as the operator's click on the close box would.
  void requestClose() noexcept;

 private:
  struct Timer {
    std::chrono::milliseconds interval;
    LoopWait::Millis due;
    Tick onTick;
  };

  bool fireOneDueTimer();
  std::optional<LoopWait::Millis> nextDue() const;

  LoopWait& wait_;
  std::ostream& boxes_;
  std::string boxPrefix_;
  std::mutex mutex_;
  std::condition_variable changed_;
  PostedUpdates updates_;
  std::map<TimerId, Timer> timers_;
  TimerId nextTimerId_ = 1;
  bool quitRequested_ = false;
  std::atomic<bool> closeRequested_ = false;
  static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler sets the close request");
  std::function<void()> close_;
};

}  // namespace quellarn
