/*
 * Gathers a burst of changes into one call of the show function, run by a single-shot timer.
 */
#include "gui/paced_refresh.h"

#include <algorithm>

namespace quellarn {

PacedRefresh::PacedRefresh(std::function<void()> show, std::chrono::milliseconds spacing)
    : show_(std::move(show)), spacing_(spacing) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { showNow(); });
}

void PacedRefresh::changed() {
  if (timer_.isActive()) return;
  const qint64 spacing = spacing_.count();
  const qint64 since = sinceShown_.isValid() ? sinceShown_.elapsed() : spacing;
  // With a spacing of 200 ms, a change 50 ms after the last show waits 150 ms; after 300 ms it
  // waits 0.
  timer_.start(static_cast<int>(std::max<qint64>(0, spacing - since)));
}

void PacedRefresh::showNow() {
  timer_.stop();
  sinceShown_.start();
  show_();
}

}  // namespace quellarn
