// The command line read back by Windows itself.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windows_command_line.h"

namespace quellarn {
namespace {

// The array and its strings are one allocation, so the texts are copied before the single
// LocalFree releases them.
std::vector<std::wstring> readBack(const std::wstring& commandLine) {
  int count = 0;
  LPWSTR* arguments = ::CommandLineToArgvW(commandLine.c_str(), &count);
  std::vector<std::wstring> read(arguments, arguments + count);
  ::LocalFree(arguments);
  return read;
}

// The arguments are those that quoting can damage: an empty one would vanish without quotes, and a
// backslash at the end of a quoted one would escape the closing quote unless doubled. The first is
// a program path with a space, which Windows parses by simpler rules.
TEST(WindowsCommandLine, CommandLineToArgvReadsBackWhatWasGiven) {
  const std::vector<std::wstring> given{L"C:\\Program Files\\Quellarn\\quellarn-window.exe",
                                        L"--screenshot",
                                        L"C:\\my shots\\",
                                        L"",
                                        L"say \"hi\"",
                                        L"\\\\server\\share\\\"x\\\\",
                                        L"tab\tand space ",
                                        L"ž\\",
                                        L"-style=fusion"};
  EXPECT_EQ(readBack(windowsCommandLine(given)), given);
}

}  // namespace
}  // namespace quellarn
