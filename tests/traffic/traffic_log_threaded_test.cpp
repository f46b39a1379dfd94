#include "traffic/traffic_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include "support/failing_storage.h"
#include "support/file_bytes.h"
#include "support/hang_guard.h"
#include "support/json_check.h"
#include "support/manual_platform.h"
#include "support/temp_dir.h"
#include "serial/line_window.h"
#include "traffic/traffic_frames.h"
#include "traffic/traffic_json.h"

namespace quellarn {
namespace {

using namespace std::chrono_literals;
using testing::jsonLines;
using testing::readBytes;

constexpr std::uint64_t kNoRotation = std::uint64_t{1} << 40;

// A poll of the card reader, told `number` milliseconds after midnight so that each line is told apart.
FrameRecord poll(int number) {
  using namespace std::chrono;
  return testing::pollRecord({sys_days(2026y / December / 21) + milliseconds(number), {}, number % 1000});
}

std::vector<std::string> linesOf(const std::vector<FrameRecord>& frames) {
  std::vector<std::string> lines;
  for (const FrameRecord& frame : frames) lines.push_back(trafficLogLine(frame));
  return lines;
}

struct TrafficLogFixture : ::testing::Test {
  std::string path() const { return (dir.path() / "traffic.jsonl").string(); }
  // The log's lines; none before the file is there.
  std::vector<std::string> written() const {
    const std::string bytes = readBytes(path());
    return bytes == "<missing>" ? std::vector<std::string>{} : jsonLines(bytes);
  }

  testing::TempDir dir;
  ManualPlatform platform;
  testing::FailingStorage storage;
  std::ostringstream diagnostics;
};

TEST_F(TrafficLogFixture, EverythingToldIsWrittenInOrderByTheTimeTheLogGoes) {
  std::vector<std::string> expected;
  {
    TrafficLog log(path(), kNoRotation, platform, storage, diagnostics);
    for (int number = 0; number < 200; ++number) {
      log.frame(poll(number));
      expected.push_back(trafficLogLine(poll(number)));
      if (number == 100) {
        const LinkEvent gone{poll(number).time, LinkEventKind::Gone, "COM1", "/dev/ttyUSB0"};
        log.linkEvent(gone);
        expected.push_back(trafficLogLine(gone));
      }
    }
  }
  EXPECT_EQ(jsonLines(readBytes(path())), expected);
  EXPECT_EQ(diagnostics.str(), "");
}

TEST_F(TrafficLogFixture, ALineReachesTheFileWithinASecondOfBeingTold) {
  TrafficLog log(path(), kNoRotation, platform, storage, diagnostics);
  std::vector<FrameRecord> told;
  // A frame every 100 ms for five seconds: at every moment the file holds at least what is a second old.
  for (int tenth = 0; tenth < 50; ++tenth) {
    told.push_back(poll(tenth));
    log.frame(told.back());
    platform.advance(100ms);
    const std::vector<std::string> written = this->written();
    const std::size_t secondOld = told.size() >= 10 ? told.size() - 9 : 0;
    ASSERT_GE(written.size(), secondOld) << "after " << (tenth + 1) * 100 << " ms";
    const std::vector<std::string> all = linesOf(told);
    EXPECT_EQ(written, std::vector(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(written.size())));
  }
}

TEST_F(TrafficLogFixture, MissingDirectoryIsReportedOnceWhileTheWindowThreadGoesOn) {
  const std::string inMissing = (dir.path() / "logs" / "traffic.jsonl").string();
  TrafficLog log(inMissing, kNoRotation, platform, storage, diagnostics);
  int ticks = 0;
  platform.startTimer(500ms, [&] { ++ticks; });
  for (int second = 0; second < 10; ++second) {
    log.frame(poll(second));
    platform.advance(1000ms);
  }
  EXPECT_EQ(ticks, 20);
  EXPECT_EQ(diagnostics.str(), "quellarn: traffic log " + inMissing +
                                   ": cannot be written: No such file or directory; the program goes on without it\n");
}

TEST_F(TrafficLogFixture, FullDiskIsReportedOnceAndTheLogGoesOnWhenThereIsRoom) {
  TrafficLog log(path(), kNoRotation, platform, storage, diagnostics);
  storage.failWrites("No space left on device");
  for (int second = 0; second < 5; ++second) {
    log.frame(poll(second));
    platform.advance(1000ms);
  }
  storage.failWrites(std::nullopt);
  log.frame(poll(5));
  platform.advance(1000ms);

  EXPECT_EQ(jsonLines(readBytes(path())), linesOf({poll(5)}));
  EXPECT_EQ(diagnostics.str(),
            "quellarn: traffic log " + path() +
                ": cannot be written: No space left on device; the program goes on without it\n"
                "quellarn: traffic log " + path() + ": written again, 5 lines lost meanwhile\n");
}

// A disk that hangs: every write waits until the test lets it go.
class HangingStorage final : public LogStorage {
 public:
  void letGo() {
    {
      std::lock_guard lock(mutex_);
      hanging_ = false;
    }
    changed_.notify_all();
  }
  Opened openForAppend(const std::string& path) override {
    Opened opened = disk_.openForAppend(path);
    if (opened.stream) opened.stream = std::make_unique<Stream>(*this, std::move(opened.stream));
    return opened;
  }
  std::optional<std::string> move(const std::string& from, const std::string& to) override {
    return disk_.move(from, to);
  }
  std::optional<std::string> replace(const std::string& path, std::string_view text) override {
    return disk_.replace(path, text);
  }

 private:
  class Stream final : public AppendStream {
   public:
    Stream(HangingStorage& storage, std::unique_ptr<AppendStream> real) : storage_(storage), real_(std::move(real)) {}
    std::optional<std::string> write(std::string_view text) override {
      std::unique_lock lock(storage_.mutex_);
      storage_.changed_.wait(lock, [this] { return !storage_.hanging_; });
      return real_->write(text);
    }

   private:
    HangingStorage& storage_;
    std::unique_ptr<AppendStream> real_;
  };

  SystemLogStorage disk_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool hanging_ = true;
};

TEST_F(TrafficLogFixture, TellingNeverWaitsForTheDisk) {
  HangingStorage hanging;
  std::vector<FrameRecord> told;
  {
    TrafficLog log(path(), kNoRotation, platform, hanging, diagnostics);
    {
      testing::HangGuard guard("telling the log while its disk hangs");
      // More than the log lets wait for its second, so the writer is stuck in a write meanwhile.
      for (int number = 0; number < 10000; ++number) {
        told.push_back(poll(number));
        log.frame(told.back());
      }
    }
    hanging.letGo();
  }
  EXPECT_EQ(jsonLines(readBytes(path())), linesOf(told));
}

// The manual clock cannot show that the thread sleeps: on the real clock, with a frame told every 20 ms, the lines
// must arrive within a second each, while the thread wakes about twice a second, not once a frame.
TEST(TrafficLogOnTheRealClock, WritesWithinASecondAndWakesTwiceASecond) {
  testing::TempDir dir;
  const std::string path = (dir.path() / "traffic.jsonl").string();
  const auto linesWritten = [&] {
    const std::string bytes = readBytes(path);
    return bytes == "<missing>" ? 0 : std::count(bytes.begin(), bytes.end(), '\n');
  };
  SteadyClock clock;
  SystemLogStorage storage;
  std::ostringstream diagnostics;
  TrafficLog log(path, kNoRotation, clock, storage, diagnostics);
  std::vector<FrameRecord> told;
  const auto start = std::chrono::steady_clock::now();
  for (int number = 0; number < 75; ++number) {
    told.push_back(poll(number));
    log.frame(told.back());
    std::this_thread::sleep_until(start + (number + 1) * 20ms);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Whatever was told more than a second ago (and a little for a busy machine) is in the file.
    const long old = std::max(0L, static_cast<long>((elapsed - 1200ms) / 20ms));
    ASSERT_GE(linesWritten(), old) << "after " << std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()
                                   << " ms";
  }
  while (linesWritten() < 75 && std::chrono::steady_clock::now() - start < 5s) std::this_thread::sleep_for(10ms);

  EXPECT_EQ(jsonLines(readBytes(path)), linesOf(told));
  // 1.5 s of frames and the wait for the last: a few wake-ups a second; one a frame would be 75.
  EXPECT_LE(testing::wakeUpsOfThread("traffic-log").value_or(1000), 10);
}

}  // namespace
}  // namespace quellarn
