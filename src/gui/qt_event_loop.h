#pragma once
#include <QObject>
#include <QString>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

#include "platform/event_loop.h"
#include "platform/posted_updates.h"

class QTimer;

namespace quellarn {

// The window thread's loop on Qt's event loop. Build it on the GUI thread, before anything uses it.
class QtEventLoop final : public EventLoop {
 public:
  // `boxCaption` titles every message box: the window's caption.
  explicit QtEventLoop(QString boxCaption);
  ~QtEventLoop() override;
  QtEventLoop(const QtEventLoop&) = delete;
  QtEventLoop& operator=(const QtEventLoop&) = delete;

  TimerId startTimer(std::chrono::milliseconds interval, Tick onTick) override;
  void stopTimer(TimerId id) override;
  bool postAndWait(Update update) override;
  void runModal(const std::string& text) override;
  void quit() override;
  void releaseWorkers() override;

 private:
  // With the lock held: has the next update applied on the window thread, in a turn of its own.
  void wake();
  void exitOnceOutside();

  QString boxCaption_;
  std::mutex mutex_;
  std::condition_variable changed_;
  PostedUpdates updates_{mutex_, changed_, [this] { wake(); }};
  // The window thread alone touches these two.
  bool quitRequested_ = false;
  int openBoxes_ = 0;
  std::map<TimerId, QTimer*> timers_;
  TimerId nextTimerId_ = 1;
  // Last, so that it goes first: with it go its timers and every wake-up still queued on it.
  std::unique_ptr<QObject> context_;
};

}  // namespace quellarn
