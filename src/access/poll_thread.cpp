#include "access/poll_thread.h"

namespace quellarn {

Tzapis::Tzapis(EventLoop& loop, Clock& clock, LoadPreset loadPreset, const PauseCount& pauseCount)
    : TThread("poller", clock.activity()),
      loop_(loop),
      clock_(clock),
      loadPreset_(std::move(loadPreset)),
      count_(pauseCount) {}

Tzapis::~Tzapis() {
  terminate();
  WaitFor();
}

void Tzapis::terminate() {
  clock_.change([this] { terminated_ = true; });
}

void Tzapis::Execute() {
  // No cycle begins before the first resume.
  bool going = waitUnpaused(clock_.now());
  while (going && !stopRequested_) {
    going = waitUnpausedFor(kWaitBeforeLoad) && loadPollRequest() && waitUnpausedFor(kWaitAfterLoad);
  }
  ended_ = true;
}

bool Tzapis::waitUnpaused(Clock::Millis deadline) {
  return clock_.waitUntil(deadline, [this] { return count_.value() == 0; }, [this] { return terminated_.load(); });
}

bool Tzapis::loadPollRequest() {
  for (;;) {
    bool applied = false;
    const bool handed = loop_.postAndWait([this, &applied] {
      // A pause taken since the wait ended came with a command that must stay in the fields until it is sent.
      if (count_.value() > 0) return;
      loadPreset_(kPollRequest);
      applied = true;
    });
    if (!handed) return false;
    if (applied) return true;
    if (!waitUnpaused(clock_.now())) return false;
  }
}

}  // namespace quellarn
