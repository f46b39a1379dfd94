/*
 * Checks the lock files by which serial programs tell each other that a port is taken. The first
 * tests cover the text alone: reading a process number from it and writing one. The rest take
 * locks in temporary directories, planting a file first where another owner is needed. A live
 * owner or an unreadable file refuses the lock, while a dead owner or a meaningless text is
 * replaced. The lock object owns its file, so its lifetime decides when the file disappears.
 */
#include "platform/uucp_lock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/pty_fixture.h"

namespace quellarn {
namespace {

using testing::TempDir;

struct OwnerCase {
  const char* name;
  std::string_view content;
  std::optional<pid_t> owner;
};
void PrintTo(const OwnerCase& row, std::ostream* out) { *out << row.name; }


class LockFileOwner : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(LockFileOwner, ParsesAsciiPid) { EXPECT_EQ(lockFileOwner(GetParam().content), GetParam().owner); }

// The number may have blanks before it and line ends after it, but nothing else: a trailing word
// makes the whole text ownerless. Zero and negative numbers are refused too, since kill() takes
// them for process groups. The explicit length in the last row keeps its zero bytes in the view.
INSTANTIATE_TEST_SUITE_P(Table, LockFileOwner,
                         ::testing::Values(OwnerCase{"Padded", "      1234\n", 1234},
                                           OwnerCase{"Bare", "1234", 1234},
                                           OwnerCase{"WithCarriageReturn", "  77\r\n", 77},
                                           OwnerCase{"Empty", "", std::nullopt},
                                           OwnerCase{"Blank", "   \n", std::nullopt},
                                           OwnerCase{"Zero", "         0\n", std::nullopt},
                                           OwnerCase{"Negative", "-5\n", std::nullopt},
                                           OwnerCase{"Garbage", "abc\n", std::nullopt},
                                           OwnerCase{"TrailingWord", "1234 minicom\n", std::nullopt},
                                           OwnerCase{"BinaryPid", std::string_view("\x39\x30\0\0", 4), std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// 1234 is padded with six spaces to ten characters. 4194304 is the upper limit of process numbers
// on 64-bit Linux, and its seven digits still fit.
TEST(LockFileContent, TenCharactersAndNewline) {
  EXPECT_EQ(lockFileContent(1234), "      1234\n");
  EXPECT_EQ(lockFileOwner(lockFileContent(4194304)), 4194304);
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

void writeFile(const std::filesystem::path& path, std::string_view content) { std::ofstream(path) << content; }

// Gives a number that belonged to a process just now. The wait is needed because an ended child
// that has not been reaped still counts as existing. _exit keeps the child from running the test
// program's exit handlers.
pid_t deadPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

class UucpLockTest : public ::testing::Test {
 protected:
  std::filesystem::path lockFile() const { return directory_.path() / "LCK..ttyUSB0"; }
  SerialResult<UucpLock> take() {
    const std::vector<std::filesystem::path> directories{directory_.path()};
    return UucpLock::take("ttyUSB0", directories);
  }

  TempDir directory_;
};

// The inner block ends the lock's life, so the last check sees the directory after the destructor
// has run.
TEST_F(UucpLockTest, HoldsFileWithOurPidUntilReleased) {
  {
    const SerialResult<UucpLock> lock = take();
    ASSERT_TRUE(lock);
    EXPECT_EQ(readFile(lockFile()), lockFileContent(::getpid()));
    EXPECT_EQ(directory_.fileNames(), std::vector<std::string>{"LCK..ttyUSB0"});
  }
  EXPECT_TRUE(directory_.fileNames().empty());
}

TEST_F(UucpLockTest, LiveOwnerRefusesAndKeepsItsFile) {
  // The parent process is certain to be alive and is not this process, which makes it a ready
  // foreign owner.
  writeFile(lockFile(), lockFileContent(::getppid()));
  EXPECT_FALSE(take());
  EXPECT_EQ(readFile(lockFile()), lockFileContent(::getppid()));
}

TEST_F(UucpLockTest, RefusalNamesTheOwnerAndItsCommand) {
  const testing::OtherProgram minicom("minicom");
  writeFile(lockFile(), lockFileContent(minicom.pid()));
  const SerialResult<UucpLock> lock = take();
  ASSERT_FALSE(lock);
  EXPECT_EQ(lock.error(), SerialError::Busy);
  EXPECT_EQ(lock.failure().holderPid, minicom.pid());
  EXPECT_EQ(lock.failure().holderName, "minicom");
  EXPECT_EQ(serialFailureText(lock.failure()), "device in use by process " + std::to_string(minicom.pid()) +
                                                   " (minicom)");
}

TEST_F(UucpLockTest, UnreadableLockRefusesWithoutAnOwner) {
  // A directory under the lock's name exists but cannot be read as a file. That must count as held
  // by someone unknown, not as stale.
  std::filesystem::create_directory(lockFile());
  const SerialResult<UucpLock> lock = take();
  ASSERT_FALSE(lock);
  EXPECT_EQ(lock.error(), SerialError::Busy);
  EXPECT_EQ(lock.failure().holderPid, std::nullopt);
  EXPECT_EQ(serialFailureText(lock.failure()), "device in use by another program");
}

TEST_F(UucpLockTest, StaleLockIsReplaced) {
  // Each pass releases its lock at the end of the loop body, so the next stale text is written to
  // a fresh file.
  for (const std::string& stale : {lockFileContent(deadPid()), std::string("garbage\n"), std::string()}) {
    writeFile(lockFile(), stale);
    const SerialResult<UucpLock> lock = take();
    ASSERT_TRUE(lock) << "stale content: " << stale;
    EXPECT_EQ(readFile(lockFile()), lockFileContent(::getpid()));
  }
}

// The live lock is in the second directory, while the first would accept a file. Every directory
// has to be checked before the lock is granted, and a refusal must leave no file behind in the
// first.
TEST_F(UucpLockTest, LiveLockInAnyDirectoryRefuses) {
  TempDir other;
  writeFile(other.path() / "LCK..ttyUSB0", lockFileContent(::getppid()));
  const std::vector<std::filesystem::path> directories{directory_.path(), other.path()};
  EXPECT_FALSE(UucpLock::take("ttyUSB0", directories));
  EXPECT_TRUE(directory_.fileNames().empty());
}

TEST_F(UucpLockTest, FileGoesIntoFirstDirectoryThatTakesIt) {
  const std::vector<std::filesystem::path> directories{directory_.path() / "missing", directory_.path()};
  const SerialResult<UucpLock> lock = UucpLock::take("ttyUSB0", directories);
  ASSERT_TRUE(lock);
  EXPECT_EQ(directory_.fileNames(), std::vector<std::string>{"LCK..ttyUSB0"});
}

// With nowhere to put a file the lock is still granted, so a machine without a lock directory can
// open its ports.
TEST_F(UucpLockTest, NoWritableDirectoryStillLocks) {
  const std::vector<std::filesystem::path> directories{directory_.path() / "missing"};
  EXPECT_TRUE(UucpLock::take("ttyUSB0", directories));
}

}  // namespace
}  // namespace quellarn
