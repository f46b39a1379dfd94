/*
 * Keeps the latest link health, card read and coil command, and writes them out as one JSON line.
 * frame() and healthChanged() only update the state; the file changes in write(), called by the
 * constructor, the timer and the destructor. Each write replaces the whole file, so a failed one
 * is made good by the next that succeeds.
 */
#include "traffic/status_file.h"

#include "platform/cp1250.h"
#include "traffic/json_object.h"
#include "traffic/traffic_json.h"
#include "traffic/traffic_text.h"

namespace quellarn {
namespace {

// Keeps an absent stamp absent, so that textOrNull() writes null for it.
std::optional<std::string> utcOf(const std::optional<WallStamp>& stamp) {
  if (!stamp) return std::nullopt;
  return utcText(*stamp);
}

JsonObject linkObject(const LinkHealth& health) {
  return JsonObject()
      .text("state", linkStateName(health.state))
      .text("port", health.port)
      .text("device", health.device)
      .textOrNull("since", utcOf(health.since));
}

std::optional<JsonObject> cardObject(const std::optional<SiteStatus::CardRead>& read) {
  if (!read) return std::nullopt;
  return JsonObject()
      .text("time", utcText(read->time))
      .text("card", utf8FromCp1250(read->card))
      .numberOrNull("worker", read->worker);
}

std::optional<JsonObject> coilObject(const std::optional<SiteStatus::CoilCommand>& command) {
  if (!command) return std::nullopt;
  return JsonObject()
      .text("time", utcText(command->time))
      .number("coil", static_cast<std::uint64_t>(command->coil.coil))
      .boolean("on", command->coil.on);
}

}  // namespace

std::string statusText(const WallStamp& now, bool running, const LinkHealth& health, const SiteStatus& site) {
  return JsonObject()
      .text("time", utcText(now))
      .text("started", utcText(site.started))
      .boolean("running", running)
      .object("link", linkObject(health))
      .number("requestsSent", health.requestsSent)
      .number("replies", health.replies)
      .number("noReply", health.noReply)
      .number("crcErrors", health.crcErrors)
      .textOrNull("lastReply", utcOf(health.lastReply))
      .objectOrNull("lastCard", cardObject(site.lastCard))
      .objectOrNull("lastCoil", coilObject(site.lastCoil))
      .str();
}

// The start time is taken once here and stays the same in every later write, while "time" is read
// anew for each.
StatusFile::StatusFile(std::string path, EventLoop& loop, WallClock& wallClock, LogStorage& storage,
                       std::ostream& diagnostics, WorkerLookup workerOf)
    : path_(std::move(path)),
      loop_(loop),
      wallClock_(wallClock),
      storage_(storage),
      workerOf_(std::move(workerOf)),
      trouble_(diagnostics),
      site_{.started = wallClock.stamp(), .lastCard = {}, .lastCoil = {}},
      timer_(loop.startTimer(kInterval, [this] { write(true); })) {
  // The first file appears at once rather than after the first interval, with whatever health_
  // holds by default.
  write(true);
}

StatusFile::~StatusFile() {
  // The timer's callback uses this object, so it is stopped before anything is torn down. The last
  // write then says that the program is no longer running.
  loop_.stopTimer(timer_);
  write(false);
}

void StatusFile::frame(const FrameRecord& record) {
  if (record.cardNumber) {
    // The worker is looked up when the card is read and kept with it, so later changes to the card
    // table do not alter this entry. A frame without a card number leaves the last one standing.
    site_.lastCard = SiteStatus::CardRead{record.time, *record.cardNumber, workerOf_(*record.cardNumber)};
  }
  if (record.coil) site_.lastCoil = SiteStatus::CoilCommand{record.time, *record.coil};
}

void StatusFile::write(bool running) {
  const std::string prefix = "quellarn: status file " + path_ + ": ";
  if (auto failure = storage_.replace(path_, statusText(wallClock_.stamp(), running, health_, site_) + '\n')) {
    trouble_.trouble(prefix + "cannot be written: " + *failure + "; the program goes on without it");
  } else if (trouble_.standing()) {
    // Said only if a failure was reported before, so ordinary writes stay silent.
    trouble_.end(prefix + "written again");
  }
}

}  // namespace quellarn
