/*
 * Tests a file that holds the program's present state as one line of JSON, written at the start,
 * on a five-second timer and at the end. Link health and frames are handed to the StatusFile by
 * calls, and the tests look for them after the next timed write. Two manual clocks drive this: the
 * platform fires the timer, and the wall clock supplies the times that are written. Storage
 * failures are judged by the diagnostics text.
 */
#include "traffic/status_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include "support/failing_storage.h"
#include "support/file_bytes.h"
#include "support/json_check.h"
#include "support/manual_platform.h"
#include "support/manual_wall_clock.h"
#include "support/temp_dir.h"

namespace quellarn {
namespace {

using namespace std::chrono_literals;
using testing::readBytes;

// Day, month, year. The manual clock adds no zone offset, so 13:16:00 set as local time appears in
// the file as 13:16:00.000Z.
constexpr LocalDate kDay{21, 12, 2026};

// A throwaway clock works out the stamp, so its UTC instant and local time agree in the same way
// as those of the fixture's clock.
WallStamp at(LocalTime time, int millisecond = 0) {
  ManualWallClock clock(time, kDay);
  clock.set(time, kDay, millisecond);
  return clock.stamp();
}

// Stands in for the lookup of a card's owner; an empty result is written as "worker":null.
std::optional<std::uint32_t> workerOf(std::string_view card) {
  if (card == "16324739") return 100;
  return std::nullopt;
}

struct StatusFixture : ::testing::Test {
  std::string path() const { return (dir.path() / "status.json").string(); }
  // Held by pointer so that a test can refuse storage before the first write, and can end the file
  // with reset() and still read what that left behind.
  std::unique_ptr<StatusFile> started() {
    return std::make_unique<StatusFile>(path(), platform, wallClock, storage, diagnostics, workerOf);
  }
  // The file's one line, checked as JSON.
  std::string status() const {
    const std::vector<std::string> lines = testing::jsonLines(readBytes(path()));
    // With any other number of lines the count itself is returned, so a failed comparison shows it
    // and front() is never called on an empty vector.
    return lines.size() == 1 ? lines.front() : "<" + std::to_string(lines.size()) + " lines>";
  }
  // The wall clock is set before the platform advances, because the timer fires inside advance and
  // the write reads the time there; the other way round the file would carry the earlier time.
  // Seconds are not carried into minutes, so a test must stay under a minute in all.
  void passSeconds(std::chrono::seconds seconds) {
    wallTime.second += static_cast<int>(seconds.count());
    wallClock.set(wallTime, kDay);
    platform.advance(seconds);
  }

  testing::TempDir dir;
  ManualPlatform platform;
  LocalTime wallTime{13, 16, 0};
  // Initialised from wallTime, which therefore has to be declared above it.
  ManualWallClock wallClock{wallTime, kDay};
  testing::FailingStorage storage;
  std::ostringstream diagnostics;
};

TEST_F(StatusFixture, WrittenAtStartEveryFiveSecondsAndAtTheEnd) {
  auto file = started();
  // The first write happens in the constructor, before any time passes. What has not happened yet
  // is written as null instead of being left out.
  EXPECT_EQ(status(),
            R"({"time":"2026-12-21T13:16:00.000Z","started":"2026-12-21T13:16:00.000Z","running":true,)"
            R"("link":{"state":"closed","port":"","device":"","since":null},"requestsSent":0,"replies":0,)"
            R"("noReply":0,"crcErrors":0,"lastReply":null,"lastCard":null,"lastCoil":null})");

  // One second short of the interval, so the file still shows the time of the start.
  passSeconds(4s);
  EXPECT_NE(status().find(R"("time":"2026-12-21T13:16:00.000Z")"), std::string::npos) << status();
  passSeconds(1s);
  EXPECT_NE(status().find(R"("time":"2026-12-21T13:16:05.000Z")"), std::string::npos) << status();
  passSeconds(5s);
  EXPECT_NE(status().find(R"("time":"2026-12-21T13:16:10.000Z")"), std::string::npos) << status();

  passSeconds(2s);
  // Two seconds after the last timed write no timer is due, so the time 13:16:12 and
  // "running":false can only come from the destructor, which also stops the timer.
  file.reset();
  EXPECT_EQ(platform.activeTimers(), 0);
  EXPECT_NE(status().find(R"("time":"2026-12-21T13:16:12.000Z","started":"2026-12-21T13:16:00.000Z","running":false)"),
            std::string::npos)
      << status();
  EXPECT_EQ(dir.fileNames(), std::vector<std::string>{"status.json"});
  EXPECT_EQ(diagnostics.str(), "");
}

TEST_F(StatusFixture, FollowsTheLinkTheCardsAndTheCoils) {
  auto file = started();
  // The counters are taken from here as they stand and not counted from frames: seven requests are
  // reported although only two frames follow.
  file->healthChanged(LinkHealth{.state = LinkState::Reopened,
                                 .port = "COM1",
                                 .device = "/dev/ttyUSB0",
                                 .since = at({13, 16, 2}, 250),
                                 .requestsSent = 7,
                                 .replies = 5,
                                 .noReply = 2,
                                 .crcErrors = 1,
                                 .lastReply = at({13, 16, 3}, 5)});
  FrameRecord cardRead;
  cardRead.time = at({13, 16, 3}, 5);
  cardRead.direction = Direction::Received;
  cardRead.cardNumber = "16324739";
  file->frame(cardRead);
  FrameRecord coilOn;
  coilOn.time = at({13, 16, 4}, 10);
  coilOn.coil = CoilSwitch{1, true};
  file->frame(coilOn);
  passSeconds(5s);
  EXPECT_EQ(status(),
            R"({"time":"2026-12-21T13:16:05.000Z","started":"2026-12-21T13:16:00.000Z","running":true,)"
            R"("link":{"state":"reopened","port":"COM1","device":"/dev/ttyUSB0","since":"2026-12-21T13:16:02.250Z"},)"
            R"("requestsSent":7,"replies":5,"noReply":2,"crcErrors":1,"lastReply":"2026-12-21T13:16:03.005Z",)"
            R"("lastCard":{"time":"2026-12-21T13:16:03.005Z","card":"16324739","worker":100},)"
            R"("lastCoil":{"time":"2026-12-21T13:16:04.010Z","coil":1,"on":true}})");

  // A card nobody owns has no worker; the alarm switched off is coil 13. Frames that are neither change nothing.
  cardRead.cardNumber = "11111111";
  file->frame(cardRead);
  coilOn.coil = CoilSwitch{13, false};
  file->frame(coilOn);
  // With neither a card number nor a coil, this later frame must leave both entries as they were,
  // including their times.
  FrameRecord other;
  other.time = at({13, 16, 9});
  other.bytes = {0x01};
  file->frame(other);
  passSeconds(5s);
  EXPECT_NE(status().find(R"("lastCard":{"time":"2026-12-21T13:16:03.005Z","card":"11111111","worker":null},)"
                          R"("lastCoil":{"time":"2026-12-21T13:16:04.010Z","coil":13,"on":false}})"),
            std::string::npos)
      << status();
}

TEST_F(StatusFixture, FileThatCannotBeWrittenIsReportedOnceAndTheTimerGoesOn) {
  // Set before the start, so the write in the constructor fails as well, and the two timed ones
  // after it. A refused move is enough to stop a write, and no partly written file may stay in the
  // directory.
  storage.failMoves("Permission denied");
  auto file = started();
  passSeconds(5s);
  passSeconds(5s);
  EXPECT_EQ(readBytes(path()), "<missing>");
  EXPECT_EQ(dir.fileNames(), std::vector<std::string>{});
  storage.failMoves(std::nullopt);
  passSeconds(5s);
  // The fourth try, 15 seconds after the start, succeeds with nothing but the timer to prompt it.
  EXPECT_NE(status().find(R"("time":"2026-12-21T13:16:15.000Z")"), std::string::npos) << status();
  EXPECT_EQ(diagnostics.str(), "quellarn: status file " + path() +
                                   ": cannot be written: Permission denied; the program goes on without it\n"
                                   "quellarn: status file " + path() + ": written again\n");
}

TEST_F(StatusFixture, MissingDirectoryIsReportedOnce) {
  const std::string inMissing = (dir.path() / "run" / "status.json").string();
  StatusFile file(inMissing, platform, wallClock, storage, diagnostics, workerOf);
  passSeconds(5s);
  passSeconds(5s);
  // Three tries have failed by now, at the start and after 5 and 10 seconds, yet there is one
  // message.
  EXPECT_EQ(diagnostics.str(), "quellarn: status file " + inMissing +
                                   ": cannot be written: No such file or directory; the program goes on without it\n");
}

}  // namespace
}  // namespace quellarn
