// What the receiver thread tells besides the receive log, from a scripted line: in the hand-off of the byte it belongs
// to, before the byte's pieces.
#include "serial/receiver_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "serial/receiver_port.h"
#include "support/manual_platform.h"

namespace quellarn {
namespace {

using namespace std::chrono_literals;
using Calls = std::vector<std::string>;

// One read of the line: the byte it gives (or none), whether the line then stays quiet, what happened before it.
struct Step {
  // Empty for a read that ends without a byte, which can still carry changes.
  std::optional<std::uint8_t> byte;
  bool quietAfter = true;
  std::vector<DeviceChange> changes;
};

// Gives its steps one read each, then waits until a purge or close.
class ScriptedLine final : public SerialDevice {
 public:
  explicit ScriptedLine(std::deque<Step> steps) : steps_(std::move(steps)) {}

  bool isOpen() const override { return true; }
  // Makes the next step the current one, from which staysQuiet and takeChanges then answer, so
  // both speak of the latest read. With no steps left it blocks until purge or close, which keeps
  // the receiver thread from spinning on an exhausted script.
  std::optional<std::uint8_t> readByte() override {
    std::unique_lock lock(mutex_);
    if (steps_.empty()) {
      // Waiting on the flag keeps a wake that came before the wait from being lost; clearing it
      // afterwards makes the next read block again.
      woken_.wait(lock, [this] { return wake_; });
      wake_ = false;
      return std::nullopt;
    }
    current_ = steps_.front();
    steps_.pop_front();
    return current_.byte;
  }
  bool staysQuiet(std::chrono::microseconds silence) override {
    const std::lock_guard lock(mutex_);
    silences_.push_back(silence);
    return current_.quietAfter;
  }
  std::vector<DeviceChange> takeChanges() override {
    const std::lock_guard lock(mutex_);
    // Empties the step's changes while returning them, so a second call after the same read tells
    // nothing twice.
    return std::exchange(current_.changes, {});
  }
  std::chrono::microseconds characterTime() const override { return 1042us; }
  std::string path() const override { return "line"; }
  void write(std::span<const std::uint8_t>) override {}
  void writeAhead(std::uint8_t) override {}
  void purge() override { wake(); }
  void close() override { wake(); }

  std::vector<std::chrono::microseconds> silences() {
    const std::lock_guard lock(mutex_);
    return silences_;
  }

 private:
  void wake() {
    {
      const std::lock_guard lock(mutex_);
      wake_ = true;
    }
    // Notified after the lock is released, so the woken reader can take the mutex at once.
    woken_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable woken_;
  std::deque<Step> steps_;
  Step current_;
  std::vector<std::chrono::microseconds> silences_;
  bool wake_ = false;
};

class ReceiverTapsTest : public ::testing::Test {
 protected:
  // Taps and pieces write to the same calls list, which lets a test check their order against each
  // other.
  std::unique_ptr<SimpleThread> receiver(bool withTaps) {
    ReceiverTaps taps;
    if (withTaps) {
      taps.byteReceived = [this](std::uint8_t byte, bool quiet) {
        calls.push_back("byte " + std::to_string(byte) + (quiet ? " quiet" : ""));
      };
      taps.deviceChanged = [this](DeviceChange change) {
        calls.push_back(change == DeviceChange::Gone ? "gone" : "reopened");
      };
    }
    auto thread = std::make_unique<SimpleThread>(
        port, platform, [this](const std::string& piece) { calls.push_back("piece " + piece); }, 0ms,
        std::move(taps));
    thread->Start();
    return thread;
  }
  // Applies hand-offs until `count` have come; how many came.
  int handOffs(int count) {
    int applied = 0;
    // At most 100 waits of 50 ms, so a missing hand-off shows as a wrong count after about 5 s
    // instead of hanging the test.
    for (int waits = 0; applied < count && waits < 100; ++waits) applied += platform.applyPosted(50ms);
    return applied;
  }
  // Both tests compare calls and the line's silences only after this, once the receiver object is
  // destroyed.
  void end(std::unique_ptr<SimpleThread>& thread) {
    platform.releaseWorkers();
    thread.reset();
  }

  // The receiver's callbacks use this fixture, so the thread is held by a local of the test body
  // and is gone before these members are.
  ManualPlatform platform;
  ReceiverPort port;
  Calls calls;
};

TEST_F(ReceiverTapsTest, EachByteIsToldBeforeItsPiecesWithWhatHappenedBeforeItInOneHandOff) {
  auto line = std::make_shared<ScriptedLine>(std::deque<Step>{
      {0x01, false, {DeviceChange::Reopened}},
      {0x03, true, {}},
      {std::nullopt, true, {DeviceChange::Gone}},
  });
  port.provide(line);
  auto thread = receiver(true);
  EXPECT_EQ(handOffs(3), 3) << "one for each byte, one for the notice that came without one";
  end(thread);

  EXPECT_EQ(calls, (Calls{"reopened", "byte 1", "piece 0", "piece 1", "piece  ", "byte 3 quiet", "piece 0",
                          "piece 3", "piece  ", "gone"}));
  // Two entries for three reads: the line is asked about silence once per byte, not for the read
  // that gave none. 3.5 times 1042 us is 3647 us.
  EXPECT_EQ(line->silences(), (std::vector<std::chrono::microseconds>{3647us, 3647us})) << "3.5 characters";
}

TEST_F(ReceiverTapsTest, WithoutTapsTheLineIsNeitherAskedNorTheWindowTroubled) {
  auto line = std::make_shared<ScriptedLine>(std::deque<Step>{
      {std::nullopt, true, {DeviceChange::Gone}},
      {0x07, true, {}},
  });
  port.provide(line);
  auto thread = receiver(false);
  EXPECT_EQ(handOffs(1), 1);
  // The read that gave only a change has no tap to go to, so nothing beyond the hand-off of byte 7
  // may be posted.
  EXPECT_EQ(platform.applyPosted(100ms), 0);
  end(thread);

  EXPECT_EQ(calls, (Calls{"piece 0", "piece 7", "piece  "}));
  EXPECT_TRUE(line->silences().empty());
}

}  // namespace
}  // namespace quellarn
