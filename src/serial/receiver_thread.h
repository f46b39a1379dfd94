#pragma once
#include <chrono>
#include <functional>
#include <string>

#include "platform/event_loop.h"
#include "platform/thread.h"
#include "serial/receiver_port.h"

namespace quellarn {

// The receiver thread: reads the open port one byte at a time and appends each byte to the receive log as decimal
// text, piece by piece on the window thread, in one hand-off for the byte that it waits for. It interprets nothing.
class SimpleThread final : public TThread {
 public:
  // Runs on the window thread, once for every piece.
  using AppendPiece = std::function<void(const std::string& piece)>;

  // The pace after each byte; the line's driver buffers whatever comes faster.
  static constexpr std::chrono::milliseconds kPace{10};

  // Created paused: Start() lets it run, and it reads whenever `port` has a device.
  SimpleThread(ReceiverPort& port, EventLoop& loop, AppendPiece appendPiece, std::chrono::milliseconds pace = kPace);
  // Ends the thread whatever its state. The loop's workers must have been released first, or the thread could be
  // waiting for the window thread that is destroying it.
  ~SimpleThread() override;

  // Shut-down, from any thread: every wait returns and the thread ends without reading again.
  void terminate() { port_.end(); }

 protected:
  void Execute() override;

 private:
  // False when the thread is to end.
  bool appendByte(std::uint8_t byte);

  ReceiverPort& port_;
  EventLoop& loop_;
  AppendPiece appendPiece_;
  std::chrono::milliseconds pace_;
};

}  // namespace quellarn
