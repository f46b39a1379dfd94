// One received byte on its way into the receive log: the model alone, the hand-off between a worker and the window
// thread alone, and both together as the receiver thread SimpleThread does it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "modbus/request_fields.h"
#include "platform/serial_device.h"
#include "platform/thread.h"
#include "receive_log_of_length.h"
#include "serial/receive_log.h"
#include "serial/receiver_port.h"
#include "serial/receiver_thread.h"
#include "started_form.h"
#include "support/line_double.h"
#include "support/slave_frame.h"
#include "targets.h"
#include "window_thread_queue.h"

namespace quellarn::bench {
namespace {

using Reply = std::vector<std::uint8_t>;
using testing::withCrc;

// A reply and the request it answers: the recognizer takes a reply only to the read a send has put on the line.
struct Exchange {
  RequestPreset request;
  Reply reply;
};

// The poll reply with the reader's register at 0, which asks for the card number once for every run from position
// 14 on; and the card-number reply that carries card 16324739 as the digits of its bytes 5 to 7.
const Exchange kPoll{{"1", "3", "4", "1", "00", "00", "00"}, withCrc({1, 3, 2, 0, 0})};
const Exchange kCard{{"1", "3", "2", "2", "0", "0", "0"}, withCrc({1, 3, 4, 0, 163, 247, 39})};

// The window, its send of the request behind it (no port is open: nothing goes anywhere).
void sendTheRequest(StartedForm& f, const Exchange& exchange) {
  f.form.loadPreset(exchange.request);
  f.form.sendButton.Click();
}

// The hand-off waits for threads to wake, which varies from run to run: the median of several runs is judged. Its
// time is that of the wall clock; the processor time is that of all threads of the process.
void repeated(benchmark::internal::Benchmark* benchmark) {
  benchmark->UseRealTime()->MeasureProcessCPUTime()->Repetitions(5)->ReportAggregatesOnly();
}

// Every reply starts on an emptied log, as after a send, with the card latch open, so each takes the same path.
void beginReply(StartedForm& f) {
  f.form.receiveLog.setText("");
  f.form.cardLatch.setText("0");
}

void BM_ReceivedByteModel(benchmark::State& state, const Exchange* exchange) {
  StartedForm f;
  sendTheRequest(f, *exchange);
  const Reply& reply = exchange->reply;
  std::size_t next = 0;
  for (auto _ : state) {
    if (next == 0) beginReply(f);
    for (const std::string& piece : receiveLogPieces(reply[next])) f.form.receiveLog.append(piece);
    next = (next + 1) % reply.size();
  }
}
BENCHMARK_CAPTURE(BM_ReceivedByteModel, poll_reply, &kPoll);
BENCHMARK_CAPTURE(BM_ReceivedByteModel, card_reply, &kCard);

// One piece appended to a receive log of state.range(0) characters that nothing empties (the 5-second cycle
// stopped, bytes arriving); the recognizer runs after it as after every append.
void BM_ReceiveLogAppend(benchmark::State& state) {
  StartedForm f;
  const auto length = static_cast<std::size_t>(state.range(0));
  const std::string log = receiveLogOfLength(length);
  f.form.receiveLog.setText(log);
  const std::vector<std::string> pieces = receiveLogPieces(7);
  std::size_t next = 0;
  for (auto _ : state) {
    f.form.receiveLog.append(pieces[next]);
    next = (next + 1) % pieces.size();
    // Back to the length measured, now and then, outside the time.
    if (f.form.receiveLog.Text().size() > length + kLogGrowthBeforeReset) {
      state.PauseTiming();
      f.form.receiveLog.setText(log);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_ReceiveLogAppend)->Arg(1'000)->Arg(1'000'000);

[[maybe_unused]] const bool kReceiveLogAppendTarget =
    addTarget("BM_ReceiveLogAppend", {"a piece appended under 1 µs at any length of the log", fasterThan(1e-6)});

// A line on which the reply arrives again and again, a byte at every read, without waiting.
class ReplyingLine final : public testing::LineDouble {
 public:
  explicit ReplyingLine(const Reply& reply) : reply_(reply) {}
  bool isOpen() const override { return true; }
  std::optional<std::uint8_t> readByte() override {
    const std::uint8_t byte = reply_[next_];
    next_ = (next_ + 1) % reply_.size();
    return byte;
  }
  void write(std::span<const std::uint8_t>) override {}
  void writeAhead(std::uint8_t) override {}
  void purge() override {}
  void close() override {}

 private:
  const Reply& reply_;
  std::size_t next_ = 0;
};

// The receiver's work for one byte, handed to the window thread as SimpleThread hands it, in one update whose pieces
// are appended one at a time, without the reading and the pace around it: the bytes of the reply over and over,
// until the workers are released.
class ByteHandOff final : public TThread {
 public:
  ByteHandOff(WindowThreadQueue& loop, TMemo& log, const Reply& reply)
      : TThread("receiver"), loop_(loop), log_(log), reply_(reply) {
    Start();
  }
  ~ByteHandOff() override { WaitFor(); }
  ByteHandOff(const ByteHandOff&) = delete;
  ByteHandOff& operator=(const ByteHandOff&) = delete;

 protected:
  void Execute() override {
    for (std::size_t next = 0;; next = (next + 1) % reply_.size()) {
      const std::vector<std::string> pieces = receiveLogPieces(reply_[next]);
      if (!loop_.postAndWait([&] {
            for (const std::string& piece : pieces) log_.append(piece);
          })) {
        return;
      }
    }
  }

 private:
  WindowThreadQueue& loop_;
  TMemo& log_;
  const Reply& reply_;
};

// The benchmark's thread plays the window thread and applies one byte per iteration.
void applyBytes(benchmark::State& state, StartedForm& f, WindowThreadQueue& loop, const Reply& reply) {
  std::size_t next = 0;
  for (auto _ : state) {
    if (next == 0) beginReply(f);
    loop.applyOne();
    next = (next + 1) % reply.size();
  }
  // A worker waiting for its next byte to be applied ends before it goes.
  loop.releaseWorkers();
}

void BM_ReceivedByteHandOff(benchmark::State& state, const Exchange* exchange) {
  StartedForm f;
  sendTheRequest(f, *exchange);
  WindowThreadQueue loop;
  ByteHandOff receiver(loop, f.form.receiveLog, exchange->reply);
  applyBytes(state, f, loop, exchange->reply);
}
BENCHMARK_CAPTURE(BM_ReceivedByteHandOff, poll_reply, &kPoll)->Apply(repeated);
BENCHMARK_CAPTURE(BM_ReceivedByteHandOff, card_reply, &kCard)->Apply(repeated);

// SimpleThread itself on a line that always has the next byte, its pace after each byte set to 0 ms. Its rest of
// 0 ms is not free: a timed wait whose deadline has passed still costs the kernel's timer slack.
void BM_SimpleThreadByte(benchmark::State& state, const Exchange* exchange) {
  StartedForm f;
  sendTheRequest(f, *exchange);
  const Reply& reply = exchange->reply;
  WindowThreadQueue loop;
  ReceiverPort port;
  port.provide(std::make_shared<ReplyingLine>(reply));
  SimpleThread receiver(port, loop, [&f](const std::string& piece) { f.form.receiveLog.append(piece); },
                        std::chrono::milliseconds(0));
  receiver.Start();
  applyBytes(state, f, loop, reply);
}
BENCHMARK_CAPTURE(BM_SimpleThreadByte, card_reply_pace_0, &kCard)->Apply(repeated);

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
  queue.releaseWorkers();
  worker.join();
}
BENCHMARK(BM_WindowHandOff)->Apply(repeated);

}  // namespace
}  // namespace quellarn::bench
