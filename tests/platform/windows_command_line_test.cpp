#include "platform/windows_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quellarn {
namespace {

struct QuotingCase {
  const wchar_t* argument;
  const wchar_t* written;
};

// Backslashes stay as they are except before a quote, written or closing; an argument is quoted only when it must be.
constexpr QuotingCase kQuoting[] = {
    {L"plain", L"plain"},
    {L"", L"\"\""},
    {L"two words", L"\"two words\""},
    {L"tab\there", L"\"tab\there\""},
    {L"a\"b", L"\"a\\\"b\""},
    {L"a\\\"b", L"\"a\\\\\\\"b\""},
    {L"C:\\dir\\file", L"C:\\dir\\file"},
    {L"C:\\my dir\\", L"\"C:\\my dir\\\\\""},
    {L"end\\\\ x", L"\"end\\\\ x\""},
};

TEST(WindowsCommandLine, QuotesEachArgumentAsTheCRuntimeReadsItBack) {
  for (const QuotingCase& c : kQuoting) {
    EXPECT_EQ(windowsCommandLine({L"prog", c.argument}), std::wstring(L"\"prog\" ") + c.written)
        << std::string(c.argument, c.argument + std::wstring(c.argument).size());
  }
}

// The program's name is read up to the next quote, backslashes and all.
TEST(WindowsCommandLine, TheProgramsNameIsOnlyQuoted) {
  EXPECT_EQ(windowsCommandLine({L"C:\\Program Files\\Quellarn\\quellarn.exe", L"--headless"}),
            L"\"C:\\Program Files\\Quellarn\\quellarn.exe\" --headless");
  EXPECT_EQ(windowsCommandLine({L"quellarn"}), L"\"quellarn\"");
}

}  // namespace
}  // namespace quellarn
