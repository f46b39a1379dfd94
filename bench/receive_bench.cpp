// One received byte on its way into the receive log: the model alone, the hand-off between a worker and the window
// thread alone, and both together as the receiver thread does it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "modbus/crc.h"
#include "platform/thread.h"
#include "serial/receive_log.h"
#include "started_form.h"
#include "targets.h"
#include "window_thread_queue.h"

namespace quellarn::bench {
namespace {

using Reply = std::vector<std::uint8_t>;

Reply withCrc(Reply bytes) {
  std::uint16_t crc = 0xFFFF;
  for (std::uint8_t byte : bytes) crc = ModbusCrc16(crc, byte);
  bytes.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(crc >> 8));
  return bytes;
}

// The poll reply with the reader's register at 0, which asks for the card number on every run from position 14 on;
// and the card-number reply that carries card 16324739 as the digits of its bytes 5 to 7.
const Reply kPollReply = withCrc({1, 3, 2, 0, 0});
const Reply kCardReply = withCrc({1, 3, 4, 0, 163, 247, 39});

// The hand-off waits for threads to wake, which varies from run to run: the median of several runs is judged.
void repeated(benchmark::internal::Benchmark* benchmark) {
  benchmark->UseRealTime()->Repetitions(5)->ReportAggregatesOnly();
}

// Every reply starts on an emptied log, as after a send, with the card latch open, so each takes the same path.
void beginReply(StartedForm& f) {
  f.form.Memo1.setText("");
  f.form.Edit16.setText("0");
}

void BM_ReceivedByteModel(benchmark::State& state, const Reply* reply) {
  StartedForm f;
  std::size_t next = 0;
  for (auto _ : state) {
    if (next == 0) beginReply(f);
    for (const std::string& piece : receiveLogPieces((*reply)[next])) f.form.Memo1.append(piece);
    next = (next + 1) % reply->size();
  }
}
BENCHMARK_CAPTURE(BM_ReceivedByteModel, poll_reply, &kPollReply);
BENCHMARK_CAPTURE(BM_ReceivedByteModel, card_reply, &kCardReply);

// Hands every piece of every byte of the reply, over and over, to the window thread, waiting each time until it has
// been appended, as the receiver thread does; ends when the queue is released.
void receiveForever(WindowThreadQueue& queue, TMemo& log, const Reply& reply) {
  for (std::size_t next = 0;; next = (next + 1) % reply.size()) {
    for (std::string& piece : receiveLogPieces(reply[next])) {
      if (!queue.postAndWait([&log, piece = std::move(piece)] { log.append(piece); })) return;
    }
  }
}

// The receiver thread's own kind: idle priority.
class IdleReceiver final : public TThread {
 public:
  IdleReceiver(WindowThreadQueue& queue, TMemo& log, const Reply& reply) : queue_(queue), log_(log), reply_(reply) {
    Start();
  }
  ~IdleReceiver() override { WaitFor(); }
  IdleReceiver(const IdleReceiver&) = delete;
  IdleReceiver& operator=(const IdleReceiver&) = delete;

 protected:
  void Execute() override { receiveForever(queue_, log_, reply_); }

 private:
  WindowThreadQueue& queue_;
  TMemo& log_;
  const Reply& reply_;
};

enum class Priority { Idle, Normal };

void BM_ReceivedByteHandOff(benchmark::State& state, const Reply* reply, Priority priority) {
  StartedForm f;
  WindowThreadQueue queue;
  std::size_t next = 0;
  {
    std::unique_ptr<IdleReceiver> idle;
    std::thread normal;
    if (priority == Priority::Idle) {
      idle = std::make_unique<IdleReceiver>(queue, f.form.Memo1, *reply);
    } else {
      normal = std::thread([&] { receiveForever(queue, f.form.Memo1, *reply); });
    }
    for (auto _ : state) {
      if (next == 0) beginReply(f);
      const std::size_t pieces = receiveLogPieces((*reply)[next]).size();
      for (std::size_t i = 0; i < pieces; ++i) queue.applyOne();
      next = (next + 1) % reply->size();
    }
    queue.release();
    if (normal.joinable()) normal.join();
  }
}
BENCHMARK_CAPTURE(BM_ReceivedByteHandOff, poll_reply_idle, &kPollReply, Priority::Idle)->Apply(repeated);
BENCHMARK_CAPTURE(BM_ReceivedByteHandOff, card_reply_idle, &kCardReply, Priority::Idle)->Apply(repeated);
BENCHMARK_CAPTURE(BM_ReceivedByteHandOff, card_reply_normal, &kCardReply, Priority::Normal)->Apply(repeated);

[[maybe_unused]] const bool kReceivedByteTarget =
    addTarget("BM_ReceivedByteHandOff", {"a received byte under 20 µs, hand-off included", fasterThan(20e-6)});

// The hand-off alone: an update that does nothing, from a worker to the window thread and back.
void BM_WindowHandOff(benchmark::State& state) {
  WindowThreadQueue queue;
  std::thread worker([&] {
    while (queue.postAndWait([] {})) {
    }
  });
  for (auto _ : state) queue.applyOne();
  queue.release();
  worker.join();
}
BENCHMARK(BM_WindowHandOff)->Apply(repeated);

}  // namespace
}  // namespace quellarn::bench
