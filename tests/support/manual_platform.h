#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/posted_updates.h"
#include "platform/thread.h"

namespace quellarn {

// The deterministic platform for tests: a manual clock that only the test moves, timers that fire when it passes their
// due time, and a window thread that is the test's own thread. Worker threads are real; the ones that wait on this clock
// report their activity, so settle() can apply their updates until every one of them sits still.
class ManualPlatform final : public EventLoop, public Clock, public WorkerActivity, private PostedUpdates::Waiter {
 public:
  using ModalScript = std::function<void(const std::string& text)>;

  ManualPlatform() = default;

  // Clock
  using Clock::waitUntil;
  Millis now() const override;
  bool waitUntil(Millis deadline, const Condition& ready, const Condition& abandon) override;
  void change(const Change& mutate) override;
  WorkerActivity* activity() override { return this; }

  // EventLoop
  TimerId startTimer(std::chrono::milliseconds interval, Tick onTick) override;
  void stopTimer(TimerId id) override;
  bool postAndWait(Update update) override;
  void runModal(const std::string& text) override;
  void quit() override;
  void releaseWorkers() override;

  // WorkerActivity
  void workerRunning() override;
  void workerStill() override;

  // Test driving, on the test's thread, which plays the window thread.

  // Moves the time forward, stopping at every timer due and every worker deadline on the way: workers settle and due
  // timers fire at each stop, as on an idle machine.
  void advance(Millis by);
  // Moves the time without delivering anything, as if the window thread had been busy; the next advance(0ms) delivers
  // each overdue timer once.
  void jump(Millis by);
  // Applies posted updates until every tracked worker sits still and nothing is posted.
  void settle();
  // Applies what untracked workers have posted so far, waiting up to `patience` for the first one. Returns how many.
  int applyPosted(std::chrono::milliseconds patience = std::chrono::milliseconds(0));
  // Waits up to `patience` until some worker has posted an update, without applying it. True when one has.
  bool waitForPosted(std::chrono::milliseconds patience);

  // Runs while a message box is open (the box closes when it returns); by default the box closes at once.
  void setModalScript(ModalScript script) { modalScript_ = std::move(script); }
  const std::vector<std::string>& shownMessages() const { return shown_; }
  void clearShownMessages() { shown_.clear(); }
  bool quitRequested() const { return quitRequested_; }
  int activeTimers() const;

 private:
  struct Timer {
    Millis interval;
    Millis due;
    Tick onTick;
  };
  // PostedUpdates::Waiter: a tracked worker waiting for its update sits still.
  void waiting() override { --running_; }
  void goesOn() override { ++running_; }

  bool trackedCaller() const { return TThread::currentActivity() == this; }
  void wakeSleepersLocked();
  bool fireOneDueTimer();
  Millis nextEventLocked() const;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  Millis now_{0};
  std::uint64_t generation_ = 0;
  int running_ = 0;
  std::multimap<Millis, int> sleeperDeadlines_;
  int sleepers_ = 0;
  PostedUpdates updates_{mutex_, changed_};

  std::map<TimerId, Timer> timers_;
  TimerId nextTimerId_ = 1;
  ModalScript modalScript_;
  std::vector<std::string> shown_;
  bool quitRequested_ = false;
};

}  // namespace quellarn
