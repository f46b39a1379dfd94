#pragma once
#include <QObject>
#include <QShortcut>
#include <memory>

#include "gui/native_message_window.h"
#include "gui/traffic_window.h"
#include "traffic/monitor_rows.h"
#include "traffic/traffic_monitor.h"

namespace quellarn {

// The traffic monitor beside the main window, which keeps its layout: the monitor's table takes in the line's
// traffic from the start, and F12 on the main window, or the entry "Provoz linky…" of its system menu where the
// system has one, opens the monitor's window. Closing that window hides it; the table goes on.
class MonitorOpener {
 public:
  MonitorOpener(TrafficMonitor& traffic, NativeMessageWindow& mainWindow);
  ~MonitorOpener();
  MonitorOpener(const MonitorOpener&) = delete;
  MonitorOpener& operator=(const MonitorOpener&) = delete;

  // Shows the window, made the first time, in front.
  void open();

  MonitorRows& rows() { return rows_; }
  // None before the first open.
  TrafficWindow* window() { return window_.get(); }

 private:
  TrafficMonitor& traffic_;
  MonitorRows rows_;
  std::unique_ptr<TrafficWindow> window_;
  std::unique_ptr<QShortcut> key_;
  std::unique_ptr<QObject> menuEntry_;
};

}  // namespace quellarn
