#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/regular_file.h"
#include "support/file_bytes.h"
#include "support/planted_entry.h"
#include "support/temp_dir.h"

namespace quellarn {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::writeBytes;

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

TEST_F(RegularFileTest, OpensARegularFileAsTheCRuntimeDoesWithoutTranslatingLineEnds) {
  struct Row {
    FileAccess access;
    std::optional<std::string> before;  // none: no file yet
    std::string read;                   // what the stream reads
    std::string after;                  // the file once "x\ny" has been written and the stream closed
  };
  const Row rows[] = {
      {FileAccess::Read, "a\r\nc\x1A", "a\r\nc\x1A", "a\r\nc\x1A"},
      {FileAccess::Write, std::nullopt, "", "x\ny"},
      {FileAccess::Write, "abc", "", "x\ny"},
      {FileAccess::Append, std::nullopt, "", "x\ny"},
      {FileAccess::Append, "abc", "", "abcx\ny"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(static_cast<int>(row.access)) + (row.before ? " an existing file" : " a new file"));
    const std::string path = pathOf("file.txt");
    fs::remove(path);
    if (row.before) writeBytes(path, *row.before);
    {
      RegularFile opened = openRegularFile(path, row.access, FinalLink::Refused);
      ASSERT_TRUE(opened.file) << opened.failure;
      if (row.access == FileAccess::Read) {
        EXPECT_EQ(readAll(opened.file.get()), row.read);
      } else {
        std::fputs("x\ny", opened.file.get());
      }
    }
    EXPECT_EQ(readBytes(path), row.after);
  }
}

TEST_F(RegularFileTest, WhatIsNoRegularFileDoesNotOpenAndSaysWhatItIs) {
  struct Row {
    std::string path;
    FileAccess access;
    std::string failure;
  };
  fs::create_directory(pathOf("directory"));
  const Row rows[] = {
      {pathOf("none.txt"), FileAccess::Read, "No such file or directory"},
      {pathOf("none\\file.txt"), FileAccess::Write, "No such file or directory"},
      {pathOf("directory"), FileAccess::Read, "not a regular file (directory)"},
      {pathOf("directory"), FileAccess::Write, "not a regular file (directory)"},
      {pathOf("directory"), FileAccess::Append, "not a regular file (directory)"},
      {"NUL", FileAccess::Read, "not a regular file (character device)"},
      {"NUL", FileAccess::Write, "not a regular file (character device)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    const RegularFile opened = openRegularFile(row.path, row.access, FinalLink::Refused);
    EXPECT_FALSE(opened.file);
    EXPECT_EQ(opened.failure, row.failure);
  }
  EXPECT_FALSE(fs::exists(pathOf("none")));
}

TEST_F(RegularFileTest, ALinkPlantedUnderTheNameIsNotFollowedWhereItIsRefused) {
  for (const testing::Planted kind :
       {testing::Planted::LinkToAFileOutside, testing::Planted::LinkToAMissingFileOutside}) {
    SCOPED_TRACE(testing::nameOf(kind));
    const std::string path = pathOf("planted.txt");
    if (!plant(kind, path, outside)) GTEST_SKIP() << "this account may not make symbolic links";
    for (FileAccess access : {FileAccess::Read, FileAccess::Write, FileAccess::Append}) {
      const RegularFile opened = openRegularFile(path, access, FinalLink::Refused);
      EXPECT_FALSE(opened.file);
      EXPECT_EQ(opened.failure, "is a symbolic link");
    }
    EXPECT_TRUE(outside.untouched());
  }
}

}  // namespace
}  // namespace quellarn
