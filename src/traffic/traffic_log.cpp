#include "traffic/traffic_log.h"

#include <variant>
#include <vector>

#include "platform/thread.h"
#include "traffic/rotating_log.h"
#include "traffic/traffic_json.h"

namespace quellarn {

// The log's thread. The queue and the stop are changed through the clock, so the thread's wait on it sees them; the
// file is the thread's alone.
class TrafficLog::Writer final : public TThread {
 public:
  using Entry = std::variant<FrameRecord, LinkEvent>;

  Writer(std::string path, std::uint64_t maxBytes, Clock& clock, LogStorage& storage, std::ostream& diagnostics)
      // Not at idle priority: the lines must reach the file within a second on a busy machine too.
      : TThread("traffic-log", clock.activity(), ThreadPriority::Normal),
        clock_(clock),
        log_("traffic log", std::move(path), maxBytes, storage, diagnostics) {
    Start();
  }
  ~Writer() override {
    clock_.change([this] { stopping_ = true; });
    WaitFor();
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void queue(Entry entry) {
    clock_.change([&] { queued_.push_back(std::move(entry)); });
  }

 protected:
  void Execute() override {
    std::vector<Entry> taken;
    bool stopping = false;
    while (!stopping) {
      waitForWork();
      clock_.change([&] {
        taken.swap(queued_);
        stopping = stopping_;
      });
      const bool held = log_.holdsLines();
      for (const Entry& entry : taken) {
        std::visit([this](const auto& record) { log_.add(trafficLogLine(record) + '\n'); }, entry);
      }
      taken.clear();
      if (!held && log_.holdsLines()) flushDue_ = clock_.now() + kFlushInterval;
      if (stopping || (log_.holdsLines() && clock_.now() >= flushDue_)) log_.flush();
    }
  }

 private:
  // Until something is queued, or the held lines are due.
  void waitForWork() {
    const auto work = [this] { return !queued_.empty() || stopping_; };
    if (log_.holdsLines()) {
      clock_.waitUntil(flushDue_, [] { return true; }, work);
    } else {
      clock_.waitUntil(clock_.now(), work);
    }
  }

  Clock& clock_;
  RotatingLog log_;
  Clock::Millis flushDue_{0};
  std::vector<Entry> queued_;
  bool stopping_ = false;
};

TrafficLog::TrafficLog(std::string path, std::uint64_t maxBytes, Clock& clock, LogStorage& storage,
                       std::ostream& diagnostics)
    : writer_(std::make_unique<Writer>(std::move(path), maxBytes, clock, storage, diagnostics)) {}

TrafficLog::~TrafficLog() = default;

void TrafficLog::frame(const FrameRecord& record) { writer_->queue(record); }

void TrafficLog::linkEvent(const LinkEvent& event) { writer_->queue(event); }

}  // namespace quellarn
