#pragma once
#include <string>
#include <vector>

#include "platform/cp1250.h"
#include "traffic/traffic_sink.h"
#include "traffic/traffic_text.h"

namespace quellarn::testing {

// Everything a traffic sink is told, kept as it came, and as one line per frame or event that a failed comparison
// shows readably: "→ 01 03 … | dotaz čtečky karet", "← bez odpovědi", "gone COM1 (/dev/ttyUSB0)".
class TrafficRecorder final : public TrafficSink {
 public:
  void frame(const FrameRecord& record) override {
    frames.push_back(record);
    std::string line = record.direction == Direction::Sent ? "→ " : "← ";
    if (!record.bytes.empty()) line += hexText(record.bytes) + " | ";
    lines.push_back(line + utf8FromCp1250(record.meaning));
  }
  void linkEvent(const LinkEvent& event) override {
    events.push_back(event);
    static constexpr const char* kNames[] = {"opened", "closed", "gone", "reopened"};
    lines.push_back(std::string(kNames[static_cast<int>(event.kind)]) + " " + event.port + " (" + event.device + ")");
  }
  void healthChanged(const LinkHealth& health) override { healths.push_back(health); }

  void clear() {
    lines.clear();
    frames.clear();
    events.clear();
    healths.clear();
  }

  std::vector<std::string> lines;
  std::vector<FrameRecord> frames;
  std::vector<LinkEvent> events;
  std::vector<LinkHealth> healths;
};

}  // namespace quellarn::testing
