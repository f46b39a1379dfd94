/*
 * Keeps the row table subscribed to the traffic from construction to destruction, while the window
 * over it is built at the first opening, by key or by menu entry.
 */
#include "gui/monitor_opener.h"

#include "gui/system_menu.h"

namespace quellarn {

MonitorOpener::MonitorOpener(TrafficMonitor& traffic, NativeMessageWindow& mainWindow)
    : traffic_(traffic),
      key_(std::make_unique<QShortcut>(QKeySequence(Qt::Key_F12), &mainWindow)),
      menuEntry_(addSystemMenuEntry(mainWindow, QStringLiteral("Provoz linky…"), [this] { open(); })) {
  traffic_.subscribe(rows_);
  QObject::connect(key_.get(), &QShortcut::activated, key_.get(), [this] { open(); });
}

MonitorOpener::~MonitorOpener() { traffic_.unsubscribe(rows_); }

void MonitorOpener::open() {
  // Later openings bring back this same window.
  if (!window_) window_ = std::make_unique<TrafficWindow>(rows_);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace quellarn
