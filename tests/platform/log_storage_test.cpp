#include "platform/log_storage.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace quellarn {
namespace {

using testing::readBytes;
using testing::writeBytes;

struct StorageFixture : ::testing::Test {
  std::string path(const char* name) const { return (dir.path() / name).string(); }

  testing::TempDir dir;
  SystemLogStorage storage;
};

TEST_F(StorageFixture, AppendsAtTheEndOfWhatTheFileHeld) {
  writeBytes(path("log"), "old\n");
  LogStorage::Opened opened = storage.openForAppend(path("log"));
  ASSERT_TRUE(opened.stream) << opened.failure;
  EXPECT_EQ(opened.size, 4u);
  EXPECT_EQ(opened.stream->write("new\n"), std::nullopt);
  EXPECT_EQ(readBytes(path("log")), "old\nnew\n");
}

TEST_F(StorageFixture, OpenSaysWhyItCannot) {
  EXPECT_EQ(storage.openForAppend(path("missing/log")).failure, "No such file or directory");
  EXPECT_EQ(storage.openForAppend(dir.path().string()).failure, "not a regular file (directory)");
  EXPECT_EQ(storage.openForAppend("/dev/full").failure, "not a regular file (character device)");
}

// The file size limit stands for a full disk: the kernel takes part of a write and refuses the rest. Run in a child
// of its own, so that the limit binds nothing else; it tells what it saw on standard error.
void writeTwoLinesWhereOneFits(LogStorage& storage, const std::string& log) {
  std::signal(SIGXFSZ, SIG_IGN);
  // The limit binds what the test's own standard error is captured into as well; that stays far below it.
  const rlimit limit{4096, 4096};
  setrlimit(RLIMIT_FSIZE, &limit);
  const std::string firstLine = std::string(4090, 'x') + "\n";
  LogStorage::Opened opened = storage.openForAppend(log);
  const bool first = !opened.stream->write(firstLine);
  const auto second = opened.stream->write("line two\n");
  std::cerr << "first " << first << ", second: " << second.value_or("written") << ", file: "
            << (readBytes(log) == firstLine ? "one line" : std::to_string(readBytes(log).size()) + " bytes");
  std::exit(0);
}

TEST_F(StorageFixture, WriteThatDoesNotFitIsRefusedAndLeavesTheFileAtTheEndOfALine) {
  EXPECT_EXIT(writeTwoLinesWhereOneFits(storage, path("log")), ::testing::ExitedWithCode(0),
              "first 1, second: File too large, file: one line");
}

TEST_F(StorageFixture, ReplaceMovesANewFileOverTheOldOne) {
  writeBytes(path("status.json"), "old\n");
  std::ifstream reader(path("status.json"));
  EXPECT_EQ(storage.replace(path("status.json"), "new\n"), std::nullopt);

  EXPECT_EQ(readBytes(path("status.json")), "new\n");
  EXPECT_EQ(dir.fileNames(), std::vector<std::string>{"status.json"});
  // A reader that had the file open goes on reading the whole old text, never a mixture.
  std::string seen((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
  EXPECT_EQ(seen, "old\n");
}

TEST_F(StorageFixture, ReplaceThatFailsLeavesTheOldFileAndNothingBeside) {
  EXPECT_EQ(storage.replace(path("missing/status.json"), "new\n"), "No such file or directory");

  std::filesystem::create_directory(path("status.json"));
  EXPECT_EQ(storage.replace(path("status.json"), "new\n"), "Is a directory");
  EXPECT_EQ(dir.fileNames(), std::vector<std::string>{"status.json"});
}

TEST_F(StorageFixture, MoveReplacesTheTarget) {
  writeBytes(path("log"), "newer\n");
  writeBytes(path("log.1"), "older\n");
  EXPECT_EQ(storage.move(path("log"), path("log.1")), std::nullopt);
  EXPECT_EQ(readBytes(path("log.1")), "newer\n");
  EXPECT_EQ(readBytes(path("log")), "<missing>");
  EXPECT_EQ(storage.move(path("log"), path("log.1")), "No such file or directory");
}

}  // namespace
}  // namespace quellarn
