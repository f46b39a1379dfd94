#include "platform/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "support/file_bytes.h"
#include "support/hang_guard.h"
#include "support/planted_entry.h"
#include "support/temp_dir.h"

namespace quellarn {
namespace {

namespace fs = std::filesystem;
using testing::Planted;
using testing::readBytes;
using testing::writeBytes;

const char* nameOf(FileAccess access) {
  switch (access) {
    case FileAccess::Read:
      return "read";
    case FileAccess::Write:
      return "write";
    case FileAccess::Append:
      return "append";
  }
  return "?";
}

std::string readAll(std::FILE* file) {
  std::string bytes;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) bytes += static_cast<char>(c);
  return bytes;
}

class RegularFileTest : public ::testing::Test {
 protected:
  std::string pathOf(std::string_view name) const { return (dir.path() / name).string(); }
  testing::TempDir dir;
  testing::OutsideDirectory outside;
};

TEST_F(RegularFileTest, OpensARegularFileAsTheCRuntimeDoes) {
  struct Row {
    FileAccess access;
    std::optional<std::string> before;  // none: no file yet
    std::string read;                   // what the stream reads
    std::string after;                  // the file once "xy" has been written and the stream closed
  };
  const Row rows[] = {
      {FileAccess::Read, "abc", "abc", "abc"},
      {FileAccess::Write, std::nullopt, "", "xy"},
      {FileAccess::Write, "abc", "", "xy"},
      {FileAccess::Append, std::nullopt, "", "xy"},
      {FileAccess::Append, "abc", "", "abcxy"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(nameOf(row.access)) + (row.before ? " an existing file" : " a new file"));
    const std::string path = pathOf("file.txt");
    fs::remove(path);
    if (row.before) writeBytes(path, *row.before);
    {
      RegularFile opened = openRegularFile(path, row.access, FinalLink::Refused);
      ASSERT_TRUE(opened.file) << opened.failure;
      if (row.access == FileAccess::Read) {
        EXPECT_EQ(readAll(opened.file.get()), row.read);
      } else {
        std::fputs("xy", opened.file.get());
      }
    }
    EXPECT_EQ(readBytes(path), row.after);
  }
}

TEST_F(RegularFileTest, ANewFileGetsTheModeFopenGivesIt) {
  const mode_t umaskBefore = ::umask(022);
  RegularFile opened = openRegularFile(pathOf("new.txt"), FileAccess::Write, FinalLink::Refused);
  ::umask(umaskBefore);
  ASSERT_TRUE(opened.file);
  EXPECT_EQ(fs::status(pathOf("new.txt")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(RegularFileTest, AMissingFileOrDirectoryIsTheSystemsReason) {
  EXPECT_EQ(openRegularFile(pathOf("none.txt"), FileAccess::Read, FinalLink::Refused).failure,
            "No such file or directory");
  EXPECT_EQ(openRegularFile(pathOf("none/file.txt"), FileAccess::Write, FinalLink::Refused).failure,
            "No such file or directory");
  EXPECT_FALSE(fs::exists(pathOf("none")));
}

// Whatever the access, a planted entry is a failed open that says what lies there, and the open returns at once.
TEST_F(RegularFileTest, APlantedEntryDoesNotOpenAndSaysWhatItIs) {
  struct Row {
    Planted kind;
    std::string failure;
  };
  const Row rows[] = {
      {Planted::LinkToAFileOutside, "is a symbolic link"},
      {Planted::LinkToAMissingFileOutside, "is a symbolic link"},
      {Planted::LinkToDevZero, "is a symbolic link"},
      {Planted::Fifo, "not a regular file (FIFO)"},
      {Planted::Directory, "not a regular file (directory)"},
      {Planted::Device, "not a regular file (character device)"},
  };
  const testing::HangGuard guard("opening a planted entry");
  for (const Row& row : rows) {
    for (FileAccess access : {FileAccess::Read, FileAccess::Write, FileAccess::Append}) {
      SCOPED_TRACE(std::string(testing::nameOf(row.kind)) + " for " + nameOf(access));
      const std::string path = pathOf("planted.txt");
      if (!plant(row.kind, path, outside)) continue;  // no device node without the right to make one
      const RegularFile opened = openRegularFile(path, access, FinalLink::Refused);
      EXPECT_FALSE(opened.file);
      EXPECT_EQ(opened.failure, row.failure);
      EXPECT_TRUE(outside.untouched());
    }
  }
}

TEST_F(RegularFileTest, LinksFurtherUpThePathAreFollowed) {
  // A shared directory is often itself a link (a web root moved to another disk).
  fs::create_directory(dir.path() / "real");
  fs::create_directory_symlink(dir.path() / "real", dir.path() / "shared");
  writeBytes(dir.path() / "real" / "file.txt", "100");
  RegularFile opened = openRegularFile(pathOf("shared/file.txt"), FileAccess::Read, FinalLink::Refused);
  ASSERT_TRUE(opened.file) << opened.failure;
  EXPECT_EQ(readAll(opened.file.get()), "100");
}

TEST_F(RegularFileTest, AFollowedLinkStillLeadsOnlyToARegularFile) {
  const testing::HangGuard guard("opening through a followed link");
  const std::string path = pathOf("linked.txt");
  fs::create_symlink(outside.victim(), path);
  RegularFile opened = openRegularFile(path, FileAccess::Read, FinalLink::Followed);
  ASSERT_TRUE(opened.file) << opened.failure;
  EXPECT_EQ(readAll(opened.file.get()), testing::OutsideDirectory::kVictimBytes);

  ASSERT_TRUE(plant(Planted::Fifo, pathOf("fifo"), outside));
  struct Row {
    std::string target;
    FileAccess access;
    std::string failure;
  };
  const Row rows[] = {
      {"/dev/zero", FileAccess::Read, "not a regular file (character device)"},
      {pathOf("fifo"), FileAccess::Read, "not a regular file (FIFO)"},
      {pathOf("fifo"), FileAccess::Write, "not a regular file (FIFO)"},
      {dir.path().string(), FileAccess::Read, "not a regular file (directory)"},
      {outside.missing().string(), FileAccess::Read, "No such file or directory"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.target + " for " + nameOf(row.access));
    fs::remove(path);
    fs::create_symlink(row.target, path);
    const RegularFile refused = openRegularFile(path, row.access, FinalLink::Followed);
    EXPECT_FALSE(refused.file);
    EXPECT_EQ(refused.failure, row.failure);
  }
}

}  // namespace
}  // namespace quellarn
