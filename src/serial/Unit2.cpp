#include "serial/Unit2.h"

#include <memory>
#include <optional>
#include <utility>

#include "serial/receive_log.h"

namespace quellarn {

SimpleThread::SimpleThread(ReceiverPort& port, EventLoop& loop, AppendPiece appendPiece, std::chrono::milliseconds pace)
    : port_(port), loop_(loop), appendPiece_(std::move(appendPiece)), pace_(pace) {}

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
      // Waits at most the read time-out, also on a failed device, so an empty line never makes this spin.
      byte = device->readByte();
    }
    if (!byte) continue;
    if (!appendByte(*byte) || !port_.rest(pace_)) return;
  }
}

bool SimpleThread::appendByte(std::uint8_t byte) {
  for (const std::string& piece : receiveLogPieces(byte)) {
    if (!loop_.postAndWait([&] { appendPiece_(piece); })) return false;
  }
  return true;
}

}  // namespace quellarn
