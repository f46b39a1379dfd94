/*
 * Turns frame records and link events into table rows and keeps the latest of them up to a fixed
 * capacity. Both kinds pass through add(), which puts the row into rows_ or, while paused, into
 * held_; resuming moves held_ over in one step. The observer is told after each change, so it can
 * follow the table by counts alone. Health is passed on even while paused.
 */
#include "traffic/monitor_rows.h"

#include <utility>

#include "platform/cp1250.h"
#include "traffic/traffic_text.h"

namespace quellarn {
namespace {

// A field as CSV has it: quoted, with its quotes doubled, where it holds the separator, a quote or a line end.
std::string csvField(std::string_view text) {
  if (text.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    // The quote is written twice, so a"b becomes "a""b" once the outer quotes are on.
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string directionWords(const std::optional<Direction>& direction) {
  if (!direction) return {};
  return cp1250(*direction == Direction::Sent ? "odesláno" : "přijato");
}

}  // namespace

MonitorRow monitorRow(const FrameRecord& record) {
  return MonitorRow{timeOfDayText(record.time), record.direction, hexText(record.bytes), record.meaning,
                    record.crc == CrcCheck::Bad};
}

MonitorRow monitorRow(const LinkEvent& event) {
  std::string meaning = linkEventText(event.kind);
  if (!event.port.empty()) meaning += " " + event.port;
  if (!event.device.empty()) meaning += " (" + event.device + ")";
  return MonitorRow{timeOfDayText(event.time), std::nullopt, {}, std::move(meaning), false};
}

void MonitorRows::frame(const FrameRecord& record) { add(monitorRow(record)); }

void MonitorRows::linkEvent(const LinkEvent& event) { add(monitorRow(event)); }

void MonitorRows::healthChanged(const LinkHealth& health) {
  health_ = health;
  if (observer_ != nullptr) observer_->healthChanged(health_);
}

void MonitorRows::add(MonitorRow row) {
  if (paused_) {
    // While paused the oldest held row gives way, without notice to the observer, since held rows
    // were never in the table.
    if (held_.size() == capacity_) held_.pop_front();
    held_.push_back(std::move(row));
    return;
  }
  if (rows_.size() == capacity_) {
    rows_.pop_front();
    // Told before the new row is added, so an observer that reads rows() here finds them matching
    // its own count.
    if (observer_ != nullptr) observer_->rowsDropped(1);
  }
  rows_.push_back(std::move(row));
  if (observer_ != nullptr) observer_->rowsAppended(1);
}

void MonitorRows::setPaused(bool paused) {
  // Setting the same state again must do nothing.
  if (paused_ == paused) return;
  paused_ = paused;
  if (!paused_) appendHeld();
}

void MonitorRows::appendHeld() {
  if (held_.empty()) return;
  // What was held is never more than the table takes.
  const std::size_t total = rows_.size() + held_.size();
  // With room for 10000, 9990 rows and 25 held make 10015, so the 15 oldest go. As held_ never
  // exceeds the capacity, this is never more than rows_ has.
  const std::size_t dropped = total > capacity_ ? total - capacity_ : 0;
  rows_.erase(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(dropped));
  if (dropped > 0 && observer_ != nullptr) observer_->rowsDropped(dropped);
  // Counted before the rows are moved out, as held_ is empty by the time the observer is told.
  const std::size_t added = held_.size();
  for (MonitorRow& row : held_) rows_.push_back(std::move(row));
  held_.clear();
  if (observer_ != nullptr) observer_->rowsAppended(added);
}

void MonitorRows::clear() {
  // Held rows go even when the table itself is empty; the observer hears only of a table that had
  // rows.
  held_.clear();
  if (rows_.empty()) return;
  rows_.clear();
  if (observer_ != nullptr) observer_->rowsCleared();
}

std::string MonitorRows::csvText() const {
  std::string text = cp1250("Čas;Směr;Bajty;Význam\r\n");
  for (const MonitorRow& row : rows_) {
    text += csvField(row.time) + ';' + csvField(directionWords(row.direction)) + ';' + csvField(row.hex) + ';' +
            csvField(row.meaning) + "\r\n";
  }
  return text;
}

}  // namespace quellarn
