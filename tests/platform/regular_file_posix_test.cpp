/*
 * Checks on POSIX systems which mode a created file gets and which symbolic links an open goes
 * through. FinalLink::Refused still lets a parent directory be a link, while FinalLink::Followed
 * also goes through a link at the end of the path, but has to find a regular file there. The tests
 * lay out their entries in the fixture's directories, open them and compare the stream's bytes or
 * the failure text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/regular_file.h"
#include "platform/regular_file_fixture.h"
#include "support/file_bytes.h"
#include "support/hang_guard.h"
#include "support/planted_entry.h"
#include "support/temp_dir.h"

namespace quellarn {
namespace {

namespace fs = std::filesystem;
using namespace quellarn::testing;

TEST_F(RegularFileTest, ANewFileGetsTheModeFopenGivesIt) {
  // The umask belongs to the whole process, so it is put back before an assertion can leave the
  // test. With 022, fopen's 0666 becomes 0644, the permissions expected below.
  const mode_t umaskBefore = ::umask(022);
  RegularFile opened = openRegularFile(pathOf("new.txt"), FileAccess::Write, FinalLink::Refused);
  ::umask(umaskBefore);
  ASSERT_TRUE(opened.file);
  EXPECT_EQ(fs::status(pathOf("new.txt")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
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
  // A blocking open of a FIFO waits for its other end, and nobody opens that here.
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
    // This takes away the link itself and leaves its target, so the name is free for the next
    // row's link.
    fs::remove(path);
    fs::create_symlink(row.target, path);
    const RegularFile refused = openRegularFile(path, row.access, FinalLink::Followed);
    EXPECT_FALSE(refused.file);
    EXPECT_EQ(refused.failure, row.failure);
  }
}

}  // namespace
}  // namespace quellarn
