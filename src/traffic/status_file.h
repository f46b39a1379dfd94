#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/event_loop.h"
#include "platform/log_storage.h"
#include "platform/wall_clock.h"
#include "traffic/traffic_sink.h"
#include "traffic/trouble_report.h"

namespace quellarn {

// What the status file tells, besides the link's health.
struct SiteStatus {
  WallStamp started;
  struct CardRead {
    WallStamp time;
    std::string card;                   // as the window shows it
    std::optional<std::uint32_t> worker;  // none for a card the card table does not know
  };
  std::optional<CardRead> lastCard;
  struct CoilCommand {
    WallStamp time;
    CoilSwitch coil;
  };
  std::optional<CoilCommand> lastCoil;
};

// The status file's text at `now`: one JSON object on one line. `running` is false in the last one, written as the
// program ends.
std::string statusText(const WallStamp& now, bool running, const LinkHealth& health, const SiteStatus& site);

// The site's health for monitoring tools, in a file rewritten whole at start, every 5 seconds and at the end, on the
// window thread: a few hundred bytes, moved over the old file, so a reader never finds half of one. Trouble with
// the file is reported once on `diagnostics` and the program goes on.
class StatusFile final : public TrafficSink {
 public:
  static constexpr std::chrono::milliseconds kInterval{5000};
  using WorkerLookup = std::function<std::optional<std::uint32_t>(std::string_view card)>;

  StatusFile(std::string path, EventLoop& loop, WallClock& wallClock, LogStorage& storage, std::ostream& diagnostics,
             WorkerLookup workerOf);
  ~StatusFile() override;
  StatusFile(const StatusFile&) = delete;
  StatusFile& operator=(const StatusFile&) = delete;

  void frame(const FrameRecord& record) override;
  void healthChanged(const LinkHealth& health) override { health_ = health; }

 private:
  void write(bool running);

  std::string path_;
  EventLoop& loop_;
  WallClock& wallClock_;
  LogStorage& storage_;
  WorkerLookup workerOf_;
  TroubleReport trouble_;
  LinkHealth health_;
  SiteStatus site_;
  EventLoop::TimerId timer_;
};

}  // namespace quellarn
