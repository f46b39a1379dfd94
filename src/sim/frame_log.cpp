/*
 * Keeps a bounded queue of frames and formats one entry as a tab-separated line.
 */
#include "sim/frame_log.h"

#include <cstdio>

namespace quellarn::sim {

void FrameLog::add(LogEntry entry) {
  if (entries_.size() == capacity_) entries_.pop_front();
  entries_.push_back(std::move(entry));
  if (listener_) listener_(entries_.back());
}

std::vector<LogEntry> FrameLog::recent(std::size_t count) const {
  // With 1000 entries and a count of 20 this skips 980; the comparison keeps the unsigned
  // subtraction from wrapping when fewer are held.
  const std::size_t skipped = entries_.size() > count ? entries_.size() - count : 0;
  return std::vector<LogEntry>(entries_.begin() + static_cast<std::ptrdiff_t>(skipped), entries_.end());
}

std::string logLine(const LogEntry& entry, SimTime origin) {
  const long long elapsed = (entry.time - origin).count();
  char seconds[32];
  // 12345 prints as 12.345 and 5 as 0.005, which needs the zero padding.
  std::snprintf(seconds, sizeof seconds, "%lld.%03lld", elapsed / 1000, elapsed % 1000);
  const char* direction = entry.direction == Direction::Received ? "rx" : "tx";
  return std::string(seconds) + "\t" + direction + "\t" + entry.hex + "\t" + entry.meaning;
}

}  // namespace quellarn::sim
