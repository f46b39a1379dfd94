#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/regular_file.h"
#include "platform/regular_file_fixture.h"
#include "support/file_bytes.h"

namespace quellarn {
namespace {

using namespace quellarn::testing;

// The C runtime of Windows would turn line ends into CR LF and stop at a Ctrl-Z in text mode; these streams are
// binary, so that the text mode of the exchange files is the same on both systems.
TEST_F(RegularFileTest, StreamsCarryLineEndsAndCtrlZUnchanged) {
  const std::string path = pathOf("file.txt");
  writeBytes(path,
             "a\r\nb\nc\x1A"
             "d");
  {
    RegularFile opened = openRegularFile(path, FileAccess::Read, FinalLink::Refused);
    ASSERT_TRUE(opened.file) << opened.failure;
    EXPECT_EQ(readAll(opened.file.get()),
              "a\r\nb\nc\x1A"
              "d");
  }
  for (const FileAccess access : {FileAccess::Write, FileAccess::Append}) {
    RegularFile opened = openRegularFile(path, access, FinalLink::Refused);
    ASSERT_TRUE(opened.file) << opened.failure;
    std::fputs("x\ny", opened.file.get());
  }
  EXPECT_EQ(readBytes(path), "x\nyx\ny");
}

TEST_F(RegularFileTest, ADeviceNameIsNoRegularFile) {
  for (const FileAccess access : {FileAccess::Read, FileAccess::Write, FileAccess::Append}) {
    SCOPED_TRACE(testing::nameOf(access));
    const RegularFile opened = openRegularFile("NUL", access, FinalLink::Refused);
    EXPECT_FALSE(opened.file);
    EXPECT_EQ(opened.failure, "not a regular file (character device)");
  }
}

}  // namespace
}  // namespace quellarn
