#pragma once
#include <QAbstractTableModel>
#include <QFont>
#include <cstddef>

#include "traffic/monitor_rows.h"

namespace quellarn {

// The monitor's table as Qt's views read it. It follows the core's table at the pace its window chooses: what the
// table tells is noted, and catchUp() brings the view level in one removal and one insertion, so that a stream of
// rows costs the view a few updates a second, not one per row.
class MonitorTableModel final : public QAbstractTableModel {
 public:
  enum Column { Time, Direction, Bytes, Meaning, ColumnCount };

  explicit MonitorTableModel(const MonitorRows& rows, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The table's news, as it tells them.
  void rowsDropped(std::size_t count);
  void rowsCleared();

  // Shows what the table holds now; gives how many rows left at the top.
  int catchUp();

 private:
  // The core's row behind a row of the view; none for one the table has dropped since the view last caught up.
  const MonitorRow* rowAt(int row) const;

  const MonitorRows& rows_;
  const QFont bytesFont_;
  int shown_ = 0;  // the rows the view knows of
  int gone_ = 0;   // the oldest of those, dropped from the table meanwhile
};

}  // namespace quellarn
