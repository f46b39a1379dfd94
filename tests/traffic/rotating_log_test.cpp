/*
 * Tests a log that holds lines in memory, writes them at a flush and moves a full file aside to a
 * single older one. The tests write into a temporary directory through FailingStorage, which
 * refuses writes or moves on demand and counts the moves tried. They compare the files byte for
 * byte and the diagnostics as a whole, so a message told twice fails just as a missing one does.
 */
#include "traffic/rotating_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/failing_storage.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace quellarn {
namespace {

using testing::readBytes;

// Lines of 10 bytes: "line 0007\n".
std::string numberedLine(int number) {
  // With its terminator a line needs 11 of the 16 bytes. Padding to four digits keeps lines at 10
  // bytes up to number 9999, and the limits in the tests are reckoned on that.
  char text[16];
  std::snprintf(text, sizeof text, "line %04d\n", number);
  return text;
}

std::string linesFrom(int first, int last) {
  std::string text;
  for (int number = first; number <= last; ++number) text += numberedLine(number);
  return text;
}

struct LogFixture : ::testing::Test {
  std::string path(const char* name = "traffic.jsonl") const { return (dir.path() / name).string(); }
  std::vector<std::string> files() const {
    std::vector<std::string> names = dir.fileNames();
    std::ranges::sort(names);
    return names;
  }

  // A test's log is a local variable, so it is destroyed before the directory, the storage and the
  // stream it was given.
  testing::TempDir dir;
  testing::FailingStorage storage;
  std::ostringstream diagnostics;
};

TEST_F(LogFixture, RotationKeepsExactlyOneOlderFileAndEveryFileWithinTheLimit) {
  RotatingLog log("traffic log", path(), 35, storage, diagnostics);
  for (int number = 1; number <= 23; ++number) {
    log.add(numberedLine(number));
    // Flushing after every second line puts the flushes out of step with the three-line files, so
    // a move also falls due while lines are still held.
    if (number % 2 == 0) log.flush();
  }
  log.flush();

  EXPECT_EQ(files(), (std::vector<std::string>{"traffic.jsonl", "traffic.jsonl.1"}));
  // Three lines fill a file; the fourth would pass the limit and begins the next one.
  EXPECT_EQ(readBytes(path("traffic.jsonl.1")), linesFrom(19, 21));
  EXPECT_EQ(readBytes(path()), linesFrom(22, 23));
  EXPECT_EQ(diagnostics.str(), "");
}

TEST_F(LogFixture, WhatTheFileHeldAtStartCountsAndALineLongerThanTheLimitStandsAlone) {
  testing::writeBytes(path(), linesFrom(1, 3));
  RotatingLog log("traffic log", path(), 35, storage, diagnostics);
  log.add(numberedLine(4));
  log.add(std::string(50, 'x') + "\n");
  log.add(numberedLine(5));
  log.flush();

  EXPECT_EQ(readBytes(path("traffic.jsonl.1")), std::string(50, 'x') + "\n");
  EXPECT_EQ(readBytes(path()), numberedLine(5));
  EXPECT_EQ(storage.moves(), 3);
}

TEST_F(LogFixture, LinesReachTheFileAtFlushOrOnceTooMuchIsHeld) {
  RotatingLog log("traffic log", path(), 1 << 20, storage, diagnostics);
  log.add(numberedLine(1));
  EXPECT_TRUE(log.holdsLines());
  // The file is already there but empty; for a missing file readBytes would give "<missing>".
  EXPECT_EQ(readBytes(path()), "");
  log.flush();
  EXPECT_EQ(readBytes(path()), numberedLine(1));

  // Four quarters bring the held text up to kMostHeld, and the log then writes it without being
  // flushed.
  const std::string longLine(RotatingLog::kMostHeld / 4, 'y');
  for (int i = 0; i < 4; ++i) log.add(longLine);
  EXPECT_FALSE(log.holdsLines());
  EXPECT_EQ(readBytes(path()).size(), numberedLine(1).size() + 4 * longLine.size());
}

TEST_F(LogFixture, MissingDirectoryIsReportedOnceAndTheLogBeginsWhenItIsThere) {
  const std::string inMissing = (dir.path() / "logs" / "traffic.jsonl").string();
  RotatingLog log("traffic log", inMissing, 1 << 20, storage, diagnostics);
  for (int number = 1; number <= 5; ++number) {
    log.add(numberedLine(number));
    log.flush();
    EXPECT_FALSE(log.holdsLines()) << "lines of a log that cannot be written are not kept";
  }
  EXPECT_EQ(diagnostics.str(), "quellarn: traffic log " + inMissing +
                                   ": cannot be written: No such file or directory; the program goes on without it\n");

  std::filesystem::create_directory(dir.path() / "logs");
  log.add(numberedLine(6));
  log.flush();
  log.add(numberedLine(7));
  log.flush();
  EXPECT_EQ(readBytes(inMissing), linesFrom(6, 7));
  EXPECT_EQ(diagnostics.str(),
            "quellarn: traffic log " + inMissing +
                ": cannot be written: No such file or directory; the program goes on without it\n"
                "quellarn: traffic log " + inMissing + ": written again, 5 lines lost meanwhile\n");
}

TEST_F(LogFixture, FullDiskIsReportedOnceAndWritingGoesOnOnceThereIsRoom) {
  RotatingLog log("traffic log", path(), 1 << 20, storage, diagnostics);
  log.add(numberedLine(1));
  log.flush();
  storage.failWrites("No space left on device");
  for (int number = 2; number <= 4; ++number) {
    log.add(numberedLine(number));
    // Two lines for each of the three failing flushes make the six reported as lost: the count is
    // of lines, not of failed writes.
    log.add(numberedLine(number + 10));
    log.flush();
  }
  storage.failWrites(std::nullopt);
  log.add(numberedLine(5));
  log.flush();

  EXPECT_EQ(readBytes(path()), numberedLine(1) + numberedLine(5));
  EXPECT_EQ(diagnostics.str(),
            "quellarn: traffic log " + path() +
                ": cannot be written: No space left on device; the program goes on without it\n"
                "quellarn: traffic log " + path() + ": written again, 6 lines lost meanwhile\n");
}

TEST_F(LogFixture, RefusedRotationIsReportedOnceTriedAgainAtEachFlushAndLosesNothing) {
  RotatingLog log("traffic log", path(), 25, storage, diagnostics);
  storage.failMoves("Permission denied");
  for (int number = 1; number <= 9; ++number) log.add(numberedLine(number));
  EXPECT_EQ(storage.moves(), 1) << "one try between two flushes";
  log.flush();
  log.add(numberedLine(10));
  EXPECT_EQ(storage.moves(), 2);
  log.flush();
  EXPECT_EQ(readBytes(path()), linesFrom(1, 10));

  storage.failMoves(std::nullopt);
  log.add(numberedLine(11));
  log.flush();
  // The file has grown to 100 bytes, four times the limit, and moves as a whole once moving works
  // again.
  EXPECT_EQ(readBytes(path("traffic.jsonl.1")), linesFrom(1, 10));
  EXPECT_EQ(readBytes(path()), numberedLine(11));
  EXPECT_EQ(diagnostics.str(), "quellarn: traffic log " + path() + ": cannot be moved to " + path() +
                                   ".1: Permission denied; it grows on\n"
                                   "quellarn: traffic log " + path() + ": moved to " + path() + ".1 again\n");
}

}  // namespace
}  // namespace quellarn
