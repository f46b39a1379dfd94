/*
 * Turns what is sent and each received byte into frame records, and passes these to the sinks
 * together with the health figures. A send first ends the frame being received, then settles a
 * request still waiting, and only then records itself, so sinks hear the rows in line order.
 * lastSent_ ties both directions together: its waiting flag makes the next received frame a reply,
 * and its bytes stay behind to judge that reply once the flag is cleared. The first byte and the
 * reply timer compete for that flag, and whichever comes first clears it.
 */
#include "traffic/traffic_monitor.h"

#include <utility>

#include "traffic/frame_reading.h"

namespace quellarn {
namespace {

// The longest RTU frame; a reply whose length no function gives may be that long.
constexpr std::size_t kLongestFrame = 256;
constexpr std::uint8_t kBroadcast = 0;

}  // namespace

TrafficMonitor::TrafficMonitor(EventLoop& loop, WallClock& wallClock) : loop_(loop), wallClock_(wallClock) {}

// The timer's callback holds this, so a window still running must not outlive the monitor.
TrafficMonitor::~TrafficMonitor() { stopReplyWindow(); }

void TrafficMonitor::subscribe(TrafficSink& sink) { sinks_.push_back(&sink); }

// Removes every entry of the sink; one that is not subscribed changes nothing.
void TrafficMonitor::unsubscribe(TrafficSink& sink) { std::erase(sinks_, &sink); }

void TrafficMonitor::requestSent(std::span<const std::uint8_t> frame) { sent(frame, true); }

void TrafficMonitor::terminalSent(std::span<const std::uint8_t> bytes) { sent(bytes, false); }

void TrafficMonitor::sent(std::span<const std::uint8_t> bytes, bool request) {
  // Both calls read the previous lastSent_: the first to judge a reply, the second for slave and
  // function. They must come before it is replaced below.
  endReceivedFrame();
  markNoReply();

  FrameRecord record;
  record.time = wallClock_.stamp();
  record.direction = Direction::Sent;
  record.bytes.assign(bytes.begin(), bytes.end());
  FrameReading reading;
  if (request) {
    record.crc = crcCheckOf(bytes);
    if (bytes.size() >= 2) {
      record.slave = bytes[0];
      record.function = bytes[1];
    }
    reading = readRequest(bytes);
    ++health_.requestsSent;
  } else {
    reading = readTerminalBytes(bytes);
  }
  record.meaning = std::move(reading.meaning);
  record.coil = reading.coil;
  // Slave 0 is everyone's: no slave answers a broadcast.
  const bool broadcast = !record.bytes.empty() && record.bytes[0] == kBroadcast;
  // Terminal bytes are kept too, but never wait, so a frame after them is not taken for a reply.
  lastSent_ = Sent{record.bytes, request && !broadcast};

  tellFrame(record);
  if (request) tellHealth();
  if (lastSent_->waiting) startReplyWindow();
}

void TrafficMonitor::byteReceived(std::uint8_t byte, bool lineQuietAfter) {
  if (!receiving_) {
    // The first byte settles this for the whole frame. With the flag cleared here, a second frame
    // after the same request is read as no reply.
    const bool reply = lastSent_ && lastSent_->waiting;
    if (reply) {
      lastSent_->waiting = false;
      stopReplyWindow();
    }
    receiving_ = Receiving{wallClock_.stamp(), {}, reply};
  }
  receiving_->bytes.push_back(byte);
  const std::optional<std::size_t> length =
      receiving_->reply ? replyLength(lastSent_->bytes, receiving_->bytes) : std::nullopt;
  // An empty length equals no size, so until the length is known only a quiet line or the 256th
  // byte ends the frame here. With a length of 7, the seventh byte ends it at once.
  if (lineQuietAfter || receiving_->bytes.size() == length || receiving_->bytes.size() >= kLongestFrame) {
    endReceivedFrame();
  }
}

void TrafficMonitor::endReceivedFrame() {
  if (!receiving_) return;
  // Taken out before any sink is told, so the next byte starts a new frame and a repeated call
  // does nothing.
  const Receiving received = std::move(*receiving_);
  receiving_.reset();

  FrameRecord record;
  record.time = received.time;
  record.direction = Direction::Received;
  record.bytes = received.bytes;
  record.crc = crcCheckOf(received.bytes);
  if (received.bytes.size() >= 2) {
    record.slave = received.bytes[0];
    record.function = received.bytes[1];
  }
  const std::span<const std::uint8_t> request =
      received.reply ? std::span<const std::uint8_t>(lastSent_->bytes) : std::span<const std::uint8_t>();
  FrameReading reading = readReply(request, received.bytes);
  record.meaning = std::move(reading.meaning);
  record.cardNumber = std::move(reading.cardNumber);

  // Health is told only when a figure changed. A reply with a bad CRC raises both replies and
  // crcErrors but leaves lastReply as it was.
  const bool counted = received.reply || record.crc == CrcCheck::Bad;
  if (received.reply) ++health_.replies;
  if (record.crc == CrcCheck::Bad) ++health_.crcErrors;
  if (received.reply && record.crc == CrcCheck::Ok) health_.lastReply = record.time;

  tellFrame(record);
  if (counted) tellHealth();
}

void TrafficMonitor::markNoReply() {
  // sent() calls this before every send, so having nothing waiting is the usual case.
  if (!lastSent_ || !lastSent_->waiting) return;
  lastSent_->waiting = false;
  stopReplyWindow();

  FrameRecord record;
  record.time = wallClock_.stamp();
  record.direction = Direction::Received;
  record.slave = lastSent_->bytes.size() >= 2 ? std::optional(lastSent_->bytes[0]) : std::nullopt;
  record.function = lastSent_->bytes.size() >= 2 ? std::optional(lastSent_->bytes[1]) : std::nullopt;
  record.meaning = noReplyMeaning();
  record.noReply = true;
  ++health_.noReply;

  tellFrame(record);
  tellHealth();
}

void TrafficMonitor::startReplyWindow() {
  if (!characterTime_) return;
  const std::size_t replyCharacters = expectedReplyLength(lastSent_->bytes).value_or(kLongestFrame);
  // For example, 8 bytes sent, 7 expected and 1042 microseconds a character give 15630
  // microseconds, rounded up to 16 ms, so the window is 516 ms.
  const auto onTheWire = *characterTime_ * static_cast<std::int64_t>(lastSent_->bytes.size() + replyCharacters);
  const auto window = std::chrono::ceil<std::chrono::milliseconds>(onTheWire) + kReplyMargin;
  replyTimer_ = loop_.startTimer(window, [this] { markNoReply(); });
}

void TrafficMonitor::stopReplyWindow() {
  if (!replyTimer_) return;
  loop_.stopTimer(*replyTimer_);
  replyTimer_.reset();
}

void TrafficMonitor::linkOpened(std::string port, std::string device, std::chrono::microseconds characterTime) {
  // Set before changeState, which copies both names into the event.
  health_.port = std::move(port);
  health_.device = std::move(device);
  characterTime_ = characterTime;
  changeState(LinkState::Open, LinkEventKind::Opened);
}

void TrafficMonitor::linkClosed() {
  // Ended first, so sinks get the last frame before the closing event.
  endReceivedFrame();
  // A request still waiting went out just before the close; its reply was not to be had.
  if (lastSent_) lastSent_->waiting = false;
  stopReplyWindow();
  characterTime_.reset();
  changeState(LinkState::Closed, LinkEventKind::Closed);
}

void TrafficMonitor::deviceChanged(DeviceChange change) {
  // The receiver may hand over what it found just before a disconnect took the device.
  if (health_.state == LinkState::Closed) return;
  if (change == DeviceChange::Gone) {
    endReceivedFrame();
    changeState(LinkState::Gone, LinkEventKind::Gone);
  } else {
    changeState(LinkState::Reopened, LinkEventKind::Reopened);
  }
}

void TrafficMonitor::changeState(LinkState state, LinkEventKind event) {
  const LinkEvent told{wallClock_.stamp(), event, health_.port, health_.device};
  health_.state = state;
  health_.since = told.time;
  // The list must not change during this walk: adding or erasing a sink from inside a call would
  // invalidate the loop. The same holds for tellFrame and tellHealth.
  for (TrafficSink* sink : sinks_) sink->linkEvent(told);
  tellHealth();
}

void TrafficMonitor::tellFrame(const FrameRecord& record) {
  for (TrafficSink* sink : sinks_) sink->frame(record);
}

void TrafficMonitor::tellHealth() {
  for (TrafficSink* sink : sinks_) sink->healthChanged(health_);
}

}  // namespace quellarn
