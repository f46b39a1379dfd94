#include "traffic/traffic_log.h"

#include <mutex>
#include <variant>
#include <vector>

#include "platform/thread.h"
#include "traffic/rotating_log.h"
#include "traffic/traffic_json.h"

namespace quellarn {

// The log's thread. It sleeps for a second from the first entry queued, then writes all that came meanwhile at once:
// two wake-ups a second however busy the line. The queue has a lock of its own, so that queuing wakes the thread only
// when it waits for a first entry, or for room; the clock's change() does the waking, so its wait misses none.
class TrafficLog::Writer final : public TThread {
 public:
  using Entry = std::variant<FrameRecord, LinkEvent>;
  // So many entries are written at once, without waiting for the second to pass.
  static constexpr std::size_t kMostQueued = 4096;

  Writer(std::string path, std::uint64_t maxBytes, Clock& clock, LogStorage& storage, std::ostream& diagnostics)
      // Not at idle priority: the lines must reach the file within a second on a busy machine too.
      : TThread("traffic-log", clock.activity(), ThreadPriority::Normal),
        clock_(clock),
        log_("traffic log", std::move(path), maxBytes, storage, diagnostics) {
    Start();
  }
  ~Writer() override {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    clock_.change([] {});
    WaitFor();
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void queue(Entry entry) {
    bool wake = false;
    {
      const std::lock_guard lock(mutex_);
      queued_.push_back(std::move(entry));
      wake = queued_.size() == 1 || queued_.size() == kMostQueued;
    }
    if (wake) clock_.change([] {});
  }

 protected:
  void Execute() override {
    std::vector<Entry> taken;
    for (;;) {
      clock_.waitUntil(clock_.now(), [this] { return somethingQueued(); });
      clock_.waitUntil(clock_.now() + kFlushInterval, [] { return true; }, [this] { return cannotWait(); });
      const bool stopping = takeQueued(taken);
      for (const Entry& entry : taken) {
        std::visit([this](const auto& record) { log_.add(trafficLogLine(record) + '\n'); }, entry);
      }
      taken.clear();
      log_.flush();
      if (stopping) return;
    }
  }

 private:
  bool somethingQueued() {
    const std::lock_guard lock(mutex_);
    return !queued_.empty() || stopping_;
  }
  bool cannotWait() {
    const std::lock_guard lock(mutex_);
    return queued_.size() >= kMostQueued || stopping_;
  }
  // Says whether the log is to end once these are written.
  bool takeQueued(std::vector<Entry>& taken) {
    const std::lock_guard lock(mutex_);
    taken.swap(queued_);
    return stopping_;
  }

  Clock& clock_;
  RotatingLog log_;
  std::mutex mutex_;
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
