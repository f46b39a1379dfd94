#pragma once
#include <atomic>
#include <functional>

#include "access/pause_count.h"
#include "modbus/request_fields.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/thread.h"

namespace quellarn {

// The poll-request thread: while nothing pauses it, it loads the card reader's poll request into the request fields
// every 2200 ms, so that the sends poll the reader while no command is pending. It never writes a control itself:
// each load goes to the window thread as one unit and is dropped there if a pause came first.
class Tzapis final : public TThread {
 public:
  using LoadPreset = std::function<void(const RequestPreset&)>;

  // Slave 1, read one holding register at 4: the reader's state.
  static constexpr RequestPreset kPollRequest = {"1", "3", "4", "1", "00", "00", "00"};
  static constexpr Clock::Millis kWaitBeforeLoad{2000};
  static constexpr Clock::Millis kWaitAfterLoad{200};

  // Paused by `pauseCount`, which outlives the thread; `loadPreset` runs on the window thread. Start() may follow at
  // once: the first cycle begins when the count is 0.
  Tzapis(EventLoop& loop, Clock& clock, LoadPreset loadPreset, const PauseCount& pauseCount);
  // Ends the thread whatever its state. The loop's workers must have been released first, or the thread could be
  // waiting for the window thread that is destroying it.
  ~Tzapis() override;

  // On the window thread: the thread ends before its next cycle; the cycle under way runs to its end under the usual pauses.
  void requestStop() { stopRequested_ = true; }
  bool stopRequested() const { return stopRequested_; }

  // Shut-down, from any thread: every wait of the thread returns and it ends without loading again.
  void terminate();
  bool ended() const { return ended_; }

 protected:
  void Execute() override;

 private:
  // Until `deadline` has passed and the count is 0; false when terminated.
  bool waitUnpaused(Clock::Millis deadline);
  bool waitUnpausedFor(Clock::Millis duration) { return waitUnpaused(clock_.now() + duration); }
  // Hands the poll request over until the window thread applies it; false when the thread is to end.
  bool loadPollRequest();

  EventLoop& loop_;
  Clock& clock_;
  LoadPreset loadPreset_;
  const PauseCount& count_;
  std::atomic<bool> terminated_{false};
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> ended_{false};
};

}  // namespace quellarn
