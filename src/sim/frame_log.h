#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "sim/sim_time.h"

namespace quellarn::sim {

enum class Direction { Received, Sent };

struct LogEntry {
  SimTime time;
  Direction direction;
  std::string hex;      // the bytes as hexText shows them, "01 03 00 04"
  std::string meaning;  // "read reg 4 -> 1 (no card)", "coil 1 on", "bad CRC, ignored", ...
};

// The most recent frames in and out, oldest first.
class FrameLog {
 public:
  static constexpr std::size_t kDefaultCapacity = 1000;
  explicit FrameLog(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

  void add(LogEntry entry);
  const std::deque<LogEntry>& entries() const { return entries_; }
  std::vector<LogEntry> recent(std::size_t count) const;

  // Called with every new entry, as it is added.
  void setListener(std::function<void(const LogEntry&)> listener) { listener_ = std::move(listener); }

 private:
  std::size_t capacity_;
  std::deque<LogEntry> entries_;
  std::function<void(const LogEntry&)> listener_;
};

// "12.345\trx\t01 03 00 04\tread reg 4 -> 1 (no card)": seconds since `origin`, direction, hex, meaning.
std::string logLine(const LogEntry& entry, SimTime origin);

}  // namespace quellarn::sim
