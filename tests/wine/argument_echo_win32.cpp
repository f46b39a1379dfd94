// Writes each argument Windows gives it, as CommandLineToArgvW reads its command line, one a line in UTF-8, and
// ends with exit code 7: the program that the relay runs in its place.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

int main() {
  int count = 0;
  LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  for (int i = 1; i < count; ++i) {
    std::string line(static_cast<std::size_t>(::WideCharToMultiByte(CP_UTF8, 0, arguments[i], -1, nullptr, 0, nullptr,
                                                                     nullptr)),
                     '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, arguments[i], -1, line.data(), static_cast<int>(line.size()), nullptr, nullptr);
    std::printf("[%s]\n", line.c_str());
  }
  ::LocalFree(arguments);
  return 7;
}
