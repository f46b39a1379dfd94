/*
 * Counts pauses up and down, stopping at 0 so that a surplus resume cannot cancel a later pause.
 */
#include "access/pause_count.h"

namespace quellarn {

void PauseCount::pause() {
  clock_.change([this] { ++count_; });
}

void PauseCount::resume() {
  clock_.change([this] {
    if (count_ > 0) --count_;
  });
}

}  // namespace quellarn
