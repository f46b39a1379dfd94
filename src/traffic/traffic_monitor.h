#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "platform/serial_device.h"
#include "platform/wall_clock.h"
#include "traffic/traffic_records.h"
#include "traffic/traffic_sink.h"

namespace quellarn {

// The line's traffic as a Modbus RTU master sees it: the frames it sends, the received bytes cut into frames and
// judged against the request before them, requests left without a reply, the link's events and its health, told to
// every subscribed sink. Window thread only; the taps on the line feed it and change nothing of what the window does.
//
// A received frame ends where the receiver found the line quiet for 3.5 characters after a byte, when anything is
// sent, or when the link closes or its device goes. A request that gets no byte within its reply window is followed
// by a no-reply record; without an open link there is no window, and the next request ends the wait instead. A
// broadcast (slave 0) waits for no reply.
class TrafficMonitor {
 public:
  // The reply window: the time the request and its longest reply take on the wire at the line's rate, plus this.
  static constexpr std::chrono::milliseconds kReplyMargin{500};

  // The reply window runs on the loop's timers.
  TrafficMonitor(EventLoop& loop, WallClock& wallClock);
  ~TrafficMonitor();
  TrafficMonitor(const TrafficMonitor&) = delete;
  TrafficMonitor& operator=(const TrafficMonitor&) = delete;

  // The sink hears everything from now on until it unsubscribes; it must unsubscribe before it goes.
  void subscribe(TrafficSink& sink);
  void unsubscribe(TrafficSink& sink);

  const LinkHealth& health() const { return health_; }

  // The taps.
  // A Modbus request went out on an open port.
  void requestSent(std::span<const std::uint8_t> frame);
  // Bytes of the operator's terminal went out on an open port.
  void terminalSent(std::span<const std::uint8_t> bytes);
  // The receiver handed over a byte; `lineQuietAfter` when no other followed it within 3.5 characters.
  void byteReceived(std::uint8_t byte, bool lineQuietAfter);
  // Connect opened `port` ("COM1") at `device` ("/dev/ttyUSB0") on a line where one character takes
  // `characterTime`.
  void linkOpened(std::string port, std::string device, std::chrono::microseconds characterTime);
  void linkClosed();
  // The open device vanished or came back.
  void deviceChanged(DeviceChange change);

 private:
  // What was sent last: a request waits for its reply until a frame begins, its window passes or anything else is
  // sent.
  struct Sent {
    std::vector<std::uint8_t> bytes;
    bool waiting = false;
  };
  struct Receiving {
    WallStamp time;
    std::vector<std::uint8_t> bytes;
    // The first frame after a request: its reply, judged against it and ended at the length it asks for.
    bool reply = false;
  };

  void sent(std::span<const std::uint8_t> bytes, bool request);
  // Anything sent, a closed link or a vanished device ends the frame being received.
  void endReceivedFrame();
  // The request waiting for its reply gets none: its no-reply record follows.
  void markNoReply();
  void startReplyWindow();
  void stopReplyWindow();
  void changeState(LinkState state, LinkEventKind event);
  void tellFrame(const FrameRecord& record);
  void tellHealth();

  EventLoop& loop_;
  WallClock& wallClock_;
  std::vector<TrafficSink*> sinks_;
  LinkHealth health_;
  std::optional<std::chrono::microseconds> characterTime_;
  std::optional<Sent> lastSent_;
  std::optional<Receiving> receiving_;
  std::optional<EventLoop::TimerId> replyTimer_;
};

}  // namespace quellarn
