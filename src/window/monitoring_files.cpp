/*
 * Opens the traffic log and the status file that the settings name and subscribes each to the
 * window's traffic monitor, which must outlive them.
 */
#include "window/monitoring_files.h"

namespace quellarn {

MonitoringFiles::MonitoringFiles(TForm1& form, const FormServices& services, const LogSettings& settings,
                                 LogStorage* storage)
    : traffic_(form.traffic()) {
  // A storage passed in must outlive this object; disk_ does so for both files because it is
  // declared before them.
  LogStorage& files = storage != nullptr ? *storage : disk_;
  if (!settings.traffic.empty()) {
    log_.emplace(settings.traffic, static_cast<std::uint64_t>(settings.trafficMaxMB) * kBytesPerMB, services.clock,
                 files, services.diagnostics);
    traffic_.subscribe(*log_);
  }
  if (!settings.status.empty()) {
    status_.emplace(settings.status, services.loop, services.wallClock, files, services.diagnostics,
                    [&cards = form.cardTable()](std::string_view card) { return cards.workerCodeOf(card); });
    status_->healthChanged(traffic_.health());
    traffic_.subscribe(*status_);
  }
}

MonitoringFiles::~MonitoringFiles() {
  // Unsubscribing comes before the members are destroyed, so the monitor keeps no reference to a
  // dead subscriber.
  if (status_) traffic_.unsubscribe(*status_);
  if (log_) traffic_.unsubscribe(*log_);
}

}  // namespace quellarn
