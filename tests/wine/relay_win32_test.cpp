// A program run in the running one's place: its arguments as given, its output on the same handles, its exit code.
#include <gtest/gtest.h>

#include <string>

#include "windows_child.h"

namespace quellarn {
namespace {

TEST(RunInPlace, TheProgramGetsTheArgumentsAndHandlesAndItsExitCodeEndsTheRelay) {
  testing::WindowsChild relay(testing::onDriveZ(QUELLARN_RELAY),
                              {L"relay", testing::onDriveZ(QUELLARN_ARGUMENT_ECHO).wstring(), L"two words", L"",
                               L"say \"hi\"", L"C:\\my dir\\", L"back\\\\slashes"});
  ASSERT_TRUE(relay.started());
  EXPECT_EQ(relay.wait(std::chrono::seconds(30)), std::optional<DWORD>(7)) << relay.output();
  EXPECT_EQ(relay.output(), "[two words]\r\n[]\r\n[say \"hi\"]\r\n[C:\\my dir\\]\r\n[back\\\\slashes]\r\n");
}

TEST(RunInPlace, AProgramThatCannotBeRunIsReported) {
  testing::WindowsChild relay(testing::onDriveZ(QUELLARN_RELAY), {L"relay", L"Z:\\no\\such\\program.exe"});
  ASSERT_TRUE(relay.started());
  EXPECT_EQ(relay.wait(std::chrono::seconds(30)), std::optional<DWORD>(3));
  EXPECT_NE(relay.output().find("relay: "), std::string::npos);
}

}  // namespace
}  // namespace quellarn
