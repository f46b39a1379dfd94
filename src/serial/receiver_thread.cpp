#include "serial/receiver_thread.h"

#include <memory>
#include <utility>

#include "serial/receive_log.h"

namespace quellarn {

SimpleThread::SimpleThread(ReceiverPort& port, EventLoop& loop, AppendPiece appendPiece, std::chrono::milliseconds pace,
                           ReceiverTaps taps)
    : TThread("receiver"),
      port_(port),
      loop_(loop),
      appendPiece_(std::move(appendPiece)),
      pace_(pace),
      taps_(std::move(taps)) {}

SimpleThread::~SimpleThread() {
  terminate();
  WaitFor();
}

void SimpleThread::Execute() {
  for (;;) {
    Reading reading;
    {
      const std::shared_ptr<SerialDevice> device = port_.awaitDevice();
      if (!device) return;
      reading = read(*device);
    }
    const bool toTell = reading.byte || (taps_.deviceChanged && !reading.changes.empty());
    if (!toTell) continue;
    if (!handOver(reading)) return;
    if (reading.byte && !port_.rest(pace_)) return;
  }
}

SimpleThread::Reading SimpleThread::read(SerialDevice& device) {
  Reading reading;
  // Waits for a byte or until woken by a disconnect or the end; a failed device never makes this spin.
  reading.byte = device.readByte();
  if (reading.byte && taps_.byteReceived) {
    reading.lineQuietAfter = device.staysQuiet(device.characterTime() * kQuietHalfCharacters / 2);
  }
  reading.changes = device.takeChanges();
  return reading;
}

bool SimpleThread::handOver(const Reading& reading) {
  // One hand-off for the byte: its pieces are still applied one at a time, each with its change event, in order.
  const std::vector<std::string> pieces = reading.byte ? receiveLogPieces(*reading.byte) : std::vector<std::string>{};
  return loop_.postAndWait([&] {
    for (const DeviceChange change : reading.changes) taps_.deviceChanged(change);
    if (reading.byte && taps_.byteReceived) taps_.byteReceived(*reading.byte, reading.lineQuietAfter);
    for (const std::string& piece : pieces) appendPiece_(piece);
  });
}

}  // namespace quellarn
