#include "platform/windows_command_line.h"

namespace quellarn {
namespace {

// Backslashes are plain characters except in front of a quote, where each pair stands for one backslash; so those
// before a quote, and those before the closing quote, are doubled.
void appendQuoted(std::wstring& line, const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += argument;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

}  // namespace

std::wstring windowsCommandLine(const std::vector<std::wstring>& arguments) {
  std::wstring line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i == 0) {
      line += L'"' + arguments[0] + L'"';
      continue;
    }
    line += L' ';
    appendQuoted(line, arguments[i]);
  }
  return line;
}

}  // namespace quellarn
