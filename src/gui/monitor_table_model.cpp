/*
 * Gives Qt's views a picture of the core's table that may lag behind it. Two counts hold that
 * picture: the rows last announced to the view, and how many of the oldest have since left the
 * core. data() shifts a view row by the second count to find the core's row. Drops raise that
 * count, catchUp() settles it and announces the new rows, and a clearing sets both to zero at
 * once.
 */
#include "gui/monitor_table_model.h"

#include <QBrush>
#include <QFontDatabase>
#include <algorithm>

#include "gui/screen_text.h"

namespace quellarn {
namespace {

QString directionMark(const std::optional<Direction>& direction) {
  if (!direction) return {};
  return *direction == Direction::Sent ? QStringLiteral("→") : QStringLiteral("←");
}

QVariant shownField(const MonitorRow& row, int column) {
  switch (column) {
    case MonitorTableModel::Time:
      return screenText(row.time);
    case MonitorTableModel::Direction:
      return directionMark(row.direction);
    case MonitorTableModel::Bytes:
      return screenText(row.hex);
    case MonitorTableModel::Meaning:
      return screenText(row.meaning);
    default:
      return {};
  }
}

}  // namespace

MonitorTableModel::MonitorTableModel(const MonitorRows& rows, QObject* parent)
    : QAbstractTableModel(parent),
      rows_(rows),
      bytesFont_(QFontDatabase::systemFont(QFontDatabase::FixedFont)),
      shown_(static_cast<int>(rows.rows().size())) {}

int MonitorTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

int MonitorTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

const MonitorRow* MonitorTableModel::rowAt(int row) const {
  // With gone_ at 3, view row 5 is the core's row 2, while view rows 0 to 2 come out negative and
  // stay blank until the next catchUp().
  const int held = row - gone_;
  if (held < 0 || static_cast<std::size_t>(held) >= rows_.rows().size()) return nullptr;
  return &rows_.rows()[static_cast<std::size_t>(held)];
}

QVariant MonitorTableModel::data(const QModelIndex& index, int role) const {
  const MonitorRow* row = index.isValid() ? rowAt(index.row()) : nullptr;
  if (row == nullptr) return {};
  switch (role) {
    case Qt::DisplayRole:
      return shownField(*row, index.column());
    case Qt::ForegroundRole:
      if (row->badCrc) return QBrush(Qt::red);
      return {};
    case Qt::FontRole:
      if (index.column() == Bytes) return bytesFont_;
      return {};
    default:
      return {};
  }
}

QVariant MonitorTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case Time:
      return QStringLiteral("Čas");
    case Direction:
      return QStringLiteral("Směr");
    case Bytes:
      return QStringLiteral("Bajty");
    case Meaning:
      return QStringLiteral("Význam");
    default:
      return {};
  }
}

void MonitorTableModel::rowsDropped(std::size_t count) {
  // The oldest rows are those the view knows of; rows dropped before it ever knew of them need no word to it.
  const auto known = static_cast<std::size_t>(shown_ - gone_);
  // With 10 rows shown, 8 of them gone and 5 more dropped, just 2 are added: the other 3 came
  // after the last catchUp().
  gone_ += static_cast<int>(std::min(count, known));
}

void MonitorTableModel::rowsCleared() {
  beginResetModel();
  shown_ = 0;
  gone_ = 0;
  endResetModel();
}

int MonitorTableModel::catchUp() {
  const int removed = gone_;
  // The removal goes first, as the insertion is reckoned from the rows that remain. With 100
  // shown, 3 gone and 102 held, rows 0 to 2 leave, shown_ falls to 97, and rows 97 to 101 are
  // announced as new.
  if (removed > 0) {
    beginRemoveRows({}, 0, removed - 1);
    shown_ -= removed;
    gone_ = 0;
    endRemoveRows();
  }
  const int held = static_cast<int>(rows_.rows().size());
  if (held > shown_) {
    beginInsertRows({}, shown_, held - 1);
    shown_ = held;
    endInsertRows();
  }
  return removed;
}

}  // namespace quellarn
