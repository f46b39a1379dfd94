// The receive path on arbitrary byte streams: the receiver thread reads them from a line one at a time and hands each
// byte to the window thread (this one), which appends its pieces to the receive log with the recognizer running
// after each. The log must read as the bytes in decimal, in order, none lost, and the recognizer's fields keep their
// forms.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "serial/receiver_port.h"
#include "serial/receiver_thread.h"
#include "started_form.h"
#include "support/line_double.h"
#include "support/receive_log_text.h"

namespace {

using quellarn::fuzz::require;

// A line that delivers its bytes as fast as they are read, then stays quiet until a purge or close wakes its reader.
class ScriptedLine final : public quellarn::testing::LineDouble {
 public:
  explicit ScriptedLine(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  bool isOpen() const override { return true; }
  std::optional<std::uint8_t> readByte() override {
    std::unique_lock lock(mutex_);
    if (next_ < bytes_.size()) return bytes_[next_++];
    woken_.wait(lock, [this] { return wake_; });
    wake_ = false;
    return std::nullopt;
  }
  void write(std::span<const std::uint8_t>) override {}
  void writeAhead(std::uint8_t) override {}
  void purge() override { wake(); }
  void close() override { wake(); }

 private:
  void wake() {
    {
      const std::lock_guard lock(mutex_);
      wake_ = true;
    }
    woken_.notify_all();
  }

  const std::vector<std::uint8_t> bytes_;
  std::mutex mutex_;
  std::condition_variable woken_;
  std::size_t next_ = 0;
  bool wake_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A reply is a few bytes; a few hundred cover any stretch of them.
  if (size > 512) return 0;
  const std::vector<std::uint8_t> bytes(data, data + size);
  const std::string expected = quellarn::testing::logTextOf(bytes);

  quellarn::StartedForm f;
  f.form.receiveLog.setText("");
  quellarn::ReceiverPort port;
  port.provide(std::make_shared<ScriptedLine>(bytes));
  quellarn::SimpleThread receiver(port, f.platform, [&f](const std::string& piece) { f.form.receiveLog.append(piece); },
                                  std::chrono::milliseconds(0));
  receiver.Start();

  // A lost byte would leave the log short for ever: give up after far longer than any input needs.
  for (int waits = 0; f.form.receiveLog.Text().size() < expected.size() && waits < 200; ++waits) {
    f.platform.applyPosted(std::chrono::milliseconds(50));
    const std::string& latch = f.form.cardLatch.Text();
    require(latch == "0" || latch == "1", "the card latch is \"0\" or \"1\"");
    require(f.form.cardNumber.Text().size() <= 8, "the card number text is eight characters at most");
  }
  require(f.form.receiveLog.Text() == expected, "the log reads as the bytes in decimal, in order");

  f.platform.releaseWorkers();
  receiver.terminate();
  receiver.WaitFor();
  return 0;
}
