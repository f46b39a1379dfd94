#include "serial/receiver_thread.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "serial/receive_log.h"

namespace quellarn {

SimpleThread::SimpleThread(ReceiverPort& port, EventLoop& loop, AppendPiece appendPiece, std::chrono::milliseconds pace)
    : TThread("receiver"), port_(port), loop_(loop), appendPiece_(std::move(appendPiece)), pace_(pace) {}

SimpleThread::~SimpleThread() {
  terminate();
  WaitFor();
}

void SimpleThread::Execute() {
  for (;;) {
    std::optional<std::uint8_t> byte;
    {
      const std::shared_ptr<SerialDevice> device = port_.awaitDevice();
      if (!device) return;
      // Waits for a byte or until woken by a disconnect or the end; a failed device never makes this spin.
      byte = device->readByte();
    }
    if (!byte) continue;
    if (!appendByte(*byte) || !port_.rest(pace_)) return;
  }
}

bool SimpleThread::appendByte(std::uint8_t byte) {
  // One hand-off for the byte: its pieces are still applied one at a time, each with its change event, in order.
  const std::vector<std::string> pieces = receiveLogPieces(byte);
  return loop_.postAndWait([&] {
    for (const std::string& piece : pieces) appendPiece_(piece);
  });
}

}  // namespace quellarn
