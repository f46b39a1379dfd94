#pragma once
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "traffic/traffic_records.h"
#include "traffic/traffic_sink.h"

namespace quellarn {

// One row of the traffic monitor's table; every text is code page 1250.
struct MonitorRow {
  std::string time;                    // local time of day, "13:16:06.123"
  std::optional<Direction> direction;  // none for a link event
  std::string hex;                     // "01 03 00 04 00 01 00 00 00 47 0D"; empty for the no-reply mark or an event
  std::string meaning;
  bool badCrc = false;  // shown in red
};

// The row of a frame or of a link event.
MonitorRow monitorRow(const FrameRecord& record);
MonitorRow monitorRow(const LinkEvent& event);

// The traffic monitor's table, without any view: the last rows, oldest first, and the latest health. Subscribe it to
// the traffic monitor; a view watches it through its observer and reads the rows on the window thread.
class MonitorRows final : public TrafficSink {
 public:
  static constexpr std::size_t kDefaultCapacity = 10000;

  // What a view is told, right after the change.
  class Observer {
   public:
    virtual ~Observer() = default;
    // `count` rows came at the end.
    virtual void rowsAppended(std::size_t count) = 0;
    // The oldest `count` rows went to make room; told before the rows that took their place.
    virtual void rowsDropped(std::size_t count) = 0;
    // The table is empty.
    virtual void rowsCleared() = 0;
    virtual void healthChanged(const LinkHealth& health) = 0;
  };

  explicit MonitorRows(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

  void setObserver(Observer* observer) { observer_ = observer; }

  const std::deque<MonitorRow>& rows() const { return rows_; }
  const LinkHealth& health() const { return health_; }

  // Paused, the table stands still: what comes meanwhile is held (the last `capacity` rows of it) and joins the table
  // when it resumes.
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  // Empties the table and whatever was held while paused.
  void clear();

  // The table as a CSV file: a header, then one line per row, ';' between fields, CRLF line ends, code page 1250.
  std::string csvText() const;

  void frame(const FrameRecord& record) override;
  void linkEvent(const LinkEvent& event) override;
  void healthChanged(const LinkHealth& health) override;

 private:
  void add(MonitorRow row);
  void appendHeld();

  std::size_t capacity_;
  std::deque<MonitorRow> rows_;
  std::deque<MonitorRow> held_;
  LinkHealth health_;
  bool paused_ = false;
  Observer* observer_ = nullptr;
};

}  // namespace quellarn
