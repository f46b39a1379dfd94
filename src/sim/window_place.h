#pragma once
#include "platform/control_description.h"

namespace quellarn::sim {

// Space between the master's window and the simulator's.
inline constexpr int kWindowGap = 8;

// Where a window of `width` x `height` goes beside the master's window `master`: to its right at the same top, so
// that neither covers the other. It is made smaller to fit `screen` (the screen's free area) down to half its size;
// what does not fit then lies beyond the screen's right or bottom edge, and its left side, with the card buttons,
// stays in view.
Place placeBeside(const Place& master, const Place& screen, int width, int height);

}  // namespace quellarn::sim
