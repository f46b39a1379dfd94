#pragma once
#include <chrono>
#include <functional>
#include <string>

namespace quellarn {

// What stands for the window toolkit's event loop: the window thread and its services.
class EventLoop {
 public:
  using TimerId = int;
  using Tick = std::function<void()>;
  using Update = std::function<void()>;

  virtual ~EventLoop() = default;

  // Runs `onTick` on the window thread about every `interval`, counted from now. A tick that falls due while the
  // window thread is busy is delivered once it is free; missed ticks do not pile up.
  virtual TimerId startTimer(std::chrono::milliseconds interval, Tick onTick) = 0;
  virtual void stopTimer(TimerId id) = 0;

  // From a worker thread: runs `update` on the window thread, between handlers, and returns true once it has run
  // with every event it fired. Returns false without running it once the workers have been released.
  virtual bool postAndWait(Update update) = 0;

  // On the window thread: shows a modal box with one button and returns when it is closed. Timer ticks and posted
  // updates keep being handled while it is open. `text` is code page 1250.
  virtual void runModal(const std::string& text) = 0;

  // Ends the loop once the running handler has returned.
  virtual void quit() = 0;

  // Shut-down: from now on posted updates are dropped and every worker waiting in postAndWait returns false.
  virtual void releaseWorkers() = 0;
};

}  // namespace quellarn
