#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "platform/thread.h"
#include "serial/receiver_port.h"

namespace quellarn {

// What the receiver tells besides the receive log, on the window thread, inside the hand-off it would make anyway.
struct ReceiverTaps {
  // Before the byte's pieces: the byte, and whether the line stayed quiet for 3.5 characters after it, judged by the
  // driver's own queue and the bytes arriving, not by the receiver's pace.
  std::function<void(std::uint8_t byte, bool lineQuietAfter)> byteReceived;
  // What happened to the device on its own, before the byte it came with, if any.
  std::function<void(DeviceChange change)> deviceChanged;
};

// The receiver thread: reads the open port one byte at a time and appends each byte to the receive log as decimal
// text, piece by piece on the window thread, in one hand-off for the byte that it waits for. It interprets nothing.
class SimpleThread final : public TThread {
 public:
  // Runs on the window thread, once for every piece.
  using AppendPiece = std::function<void(const std::string& piece)>;

  // The silence after a byte that ends a frame on the line: 3.5 characters, counted in halves.
  static constexpr int kQuietHalfCharacters = 7;

  // The pace after each byte; the line's driver buffers whatever comes faster.
  static constexpr std::chrono::milliseconds kPace{10};

  // Created paused: Start() lets it run, and it reads whenever `port` has a device.
  SimpleThread(ReceiverPort& port, EventLoop& loop, AppendPiece appendPiece, std::chrono::milliseconds pace = kPace,
               ReceiverTaps taps = {});
  // Ends the thread whatever its state. The loop's workers must have been released first, or the thread could be
  // waiting for the window thread that is destroying it.
  ~SimpleThread() override;

  // Shut-down, from any thread: every wait returns and the thread ends without reading again.
  void terminate() { port_.end(); }

 protected:
  void Execute() override;

 private:
  struct Reading {
    std::optional<std::uint8_t> byte;
    bool lineQuietAfter = true;
    std::vector<DeviceChange> changes;
  };

  Reading read(SerialDevice& device);
  // False when the thread is to end.
  bool handOver(const Reading& reading);

  ReceiverPort& port_;
  EventLoop& loop_;
  AppendPiece appendPiece_;
  std::chrono::milliseconds pace_;
  ReceiverTaps taps_;
};

}  // namespace quellarn
