#pragma once
#include <string>
#include <vector>

namespace quellarn {

// The command line a Windows program is started with, such that its C runtime (and CommandLineToArgvW) reads back
// exactly `arguments`. The first, the program's name, is only quoted: Windows reads it up to the next quote.
std::wstring windowsCommandLine(const std::vector<std::wstring>& arguments);

}  // namespace quellarn
