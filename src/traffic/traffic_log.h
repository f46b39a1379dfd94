#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "platform/clock.h"
#include "platform/log_storage.h"
#include "traffic/traffic_sink.h"

namespace quellarn {

// The traffic log: every frame and link event as one JSON object a line, in the order told. The window thread only
// queues them; a thread of its own writes them within a second, and all that is queued before it goes.
// The file is rotated at `maxBytes` (see RotatingLog); trouble with it goes to `diagnostics` from that thread, so
// that must be a standard stream or one nobody else writes meanwhile.
class TrafficLog final : public TrafficSink {
 public:
  static constexpr std::chrono::milliseconds kFlushInterval{1000};

  TrafficLog(std::string path, std::uint64_t maxBytes, Clock& clock, LogStorage& storage, std::ostream& diagnostics);
  ~TrafficLog() override;
  TrafficLog(const TrafficLog&) = delete;
  TrafficLog& operator=(const TrafficLog&) = delete;

  void frame(const FrameRecord& record) override;
  void linkEvent(const LinkEvent& event) override;

 private:
  class Writer;
  std::unique_ptr<Writer> writer_;
};

}  // namespace quellarn
