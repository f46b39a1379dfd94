#pragma once
#include <QWidget>
#include <chrono>
#include <cstddef>
#include <vector>

#include "gui/monitor_table_model.h"
#include "gui/paced_refresh.h"
#include "traffic/monitor_rows.h"

class QLabel;
class QPushButton;
class QTableView;

namespace quellarn {

// The traffic monitor's window, a view over the monitor's table: the link's health above, one row per frame below,
// and the operator's pause, clear and save as CSV. The screen follows the table at a paced refresh, and not at all
// while the window is hidden; the newest row stays in view unless the operator has scrolled away from it.
class TrafficWindow final : public QWidget, private MonitorRows::Observer {
 public:
  // `refreshSpacing` is the least time between two catch-ups with the table (a benchmark sets 0 to time each one).
  explicit TrafficWindow(MonitorRows& rows, std::chrono::milliseconds refreshSpacing = PacedRefresh::kSpacing);
  ~TrafficWindow() override;
  TrafficWindow(const TrafficWindow&) = delete;
  TrafficWindow& operator=(const TrafficWindow&) = delete;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rowsAppended(std::size_t count) override;
  void rowsDropped(std::size_t count) override;
  void rowsCleared() override;
  void healthChanged(const LinkHealth& health) override;

  QWidget* healthPanel();
  QWidget* buttonRow();
  void showModel();
  void showHealth();
  void pauseToggled(bool paused);
  void saveAsCsv();

  MonitorRows& rows_;
  MonitorTableModel model_;
  PacedRefresh refresh_;
  QLabel* state_ = nullptr;
  std::vector<QLabel*> figures_;
  QTableView* table_ = nullptr;
  QPushButton* pause_ = nullptr;
};

}  // namespace quellarn
