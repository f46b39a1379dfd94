#include "sim/window_place.h"

#include <algorithm>

namespace quellarn::sim {
namespace {

// As much of `wanted` as there is room for, but no less than half of it.
int fitted(int wanted, int room) { return std::max(wanted / 2, std::min(wanted, room)); }

}  // namespace

Place placeBeside(const Place& master, const Place& screen, int width, int height) {
  const int left = master.left + master.width + kWindowGap;
  const int top = master.top;
  return {left, top, fitted(width, screen.left + screen.width - left), fitted(height, screen.top + screen.height - top)};
}

}  // namespace quellarn::sim
