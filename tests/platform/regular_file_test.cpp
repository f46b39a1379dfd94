/*
 * Checks what an open does on all platforms: which bytes a stream reads or leaves behind for each
 * access, which reason a missing path gives, and that planted links, FIFOs, directories and
 * devices are refused. The tables drive the same steps for each row: prepare the path, open it,
 * then compare the file or the failure text. For planted entries the outside directory is checked
 * as well, since a refusal alone does not show that nothing was touched.
 */
#include "platform/regular_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/regular_file_fixture.h"
#include "support/file_bytes.h"
#include "support/hang_guard.h"
#include "support/planted_entry.h"
#include "support/temp_dir.h"

namespace quellarn {
namespace {

namespace fs = std::filesystem;
using namespace quellarn::testing;

TEST_F(RegularFileTest, OpensARegularFileAsTheCRuntimeDoes) {
  struct Row {
    FileAccess access;
    std::optional<std::string> before;  // none: no file yet
    std::string read;                   // what the stream reads
    std::string after;                  // the file once "xy" has been written and the stream closed
  };
  // Write empties an existing file, so "abc" ends as "xy"; Append keeps it and ends as "abcxy".
  const Row rows[] = {
      {FileAccess::Read, "abc", "abc", "abc"},  {FileAccess::Write, std::nullopt, "", "xy"},
      {FileAccess::Write, "abc", "", "xy"},     {FileAccess::Append, std::nullopt, "", "xy"},
      {FileAccess::Append, "abc", "", "abcxy"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(nameOf(row.access)) + (row.before ? " an existing file" : " a new file"));
    const std::string path = pathOf("file.txt");
    // Without this, the file of the row before would still be there for a row that wants none.
    // Removing a missing file is no error.
    fs::remove(path);
    if (row.before) writeBytes(path, *row.before);
    {
      // The scope ends the stream's life before the file is compared; until the close, "xy" may
      // still sit in the stream's buffer.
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

TEST_F(RegularFileTest, AMissingFileOrDirectoryIsTheSystemsReason) {
  EXPECT_EQ(openRegularFile(pathOf("none.txt"), FileAccess::Read, FinalLink::Refused).failure,
            "No such file or directory");
  EXPECT_EQ(openRegularFile(pathOf("none/file.txt"), FileAccess::Write, FinalLink::Refused).failure,
            "No such file or directory");
  // Write creates a missing file but not the missing directory above it.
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
      // A link followed by mistake could create, empty or extend a file outside, even if the open
      // then reported a failure.
      EXPECT_TRUE(outside.untouched());
    }
  }
}

}  // namespace
}  // namespace quellarn
