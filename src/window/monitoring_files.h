#pragma once
#include <optional>

#include "platform/log_storage.h"
#include "platform/settings.h"
#include "traffic/status_file.h"
#include "traffic/traffic_log.h"
#include "window/form_services.h"
#include "window/main_window.h"

namespace quellarn {

// The files kept for monitoring the site, each only when the settings name it: the traffic log and the status file,
// fed by the window's traffic for as long as this lives. Every front end makes one after the window and lets it go
// before the window goes; whatever it writes is written by then.
class MonitoringFiles {
 public:
  static constexpr std::uint64_t kBytesPerMB = 1024 * 1024;

  // `storage` stands in for the disk in tests.
  MonitoringFiles(TForm1& form, const FormServices& services, const LogSettings& settings,
                  LogStorage* storage = nullptr);
  ~MonitoringFiles();
  MonitoringFiles(const MonitoringFiles&) = delete;
  MonitoringFiles& operator=(const MonitoringFiles&) = delete;

 private:
  TrafficMonitor& traffic_;
  SystemLogStorage disk_;
  std::optional<TrafficLog> log_;
  std::optional<StatusFile> status_;
};

}  // namespace quellarn
