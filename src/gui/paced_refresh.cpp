#include "gui/paced_refresh.h"

#include <algorithm>

namespace quellarn {
namespace {

constexpr qint64 kSpacingMs = 200;

}  // namespace

PacedRefresh::PacedRefresh(std::function<void()> show) : show_(std::move(show)) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { showNow(); });
}

void PacedRefresh::changed() {
  if (timer_.isActive()) return;
  const qint64 since = sinceShown_.isValid() ? sinceShown_.elapsed() : kSpacingMs;
  timer_.start(static_cast<int>(std::max<qint64>(0, kSpacingMs - since)));
}

void PacedRefresh::showNow() {
  timer_.stop();
  sinceShown_.start();
  show_();
}

}  // namespace quellarn
