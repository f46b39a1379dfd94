#include <windows.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/program_file.h"
#include "platform/wide_text_win32.h"
#include "platform/windows_command_line.h"

namespace quellarn {
namespace {

// The longest path Windows has.
constexpr DWORD kLongestPath = 32768;

std::string lastErrorText() { return std::system_category().message(static_cast<int>(::GetLastError())); }

// Started from Explorer, the program has a console of its own, which would stay open, empty, beside the window.
bool aloneOnConsole() {
  DWORD processes[2];
  return ::GetConsoleProcessList(processes, 2) == 1;
}

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return ::GetConsoleMode(handle, &mode) != 0;
}

// The standard handle for the child, made inheritable; none when it is missing or on a console that goes.
HANDLE handedOn(DWORD stream, bool consoleGoes) {
  const HANDLE handle = ::GetStdHandle(stream);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || (consoleGoes && isConsole(handle))) return nullptr;
  ::SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  return handle;
}

}  // namespace

std::filesystem::path runningProgramFile() {
  std::wstring file(MAX_PATH, L'\0');
  while (file.size() <= kLongestPath) {
    const DWORD length = ::GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
    if (length == 0) return {};
    // A name cut to the buffer fills it whole.
    if (length < file.size()) {
      file.resize(length);
      return file;
    }
    file.resize(file.size() * 2);
  }
  return {};
}

// Windows cannot run another program in a process: the program runs as a child on this program's standard handles,
// and this one ends with its exit code once it has ended.
std::string replaceRunningProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  std::vector<std::wstring> wide;
  // main() receives its arguments in the ANSI code page; they go back to Windows as they came.
  for (const std::string& argument : arguments) wide.push_back(wideText(argument, CP_ACP));
  std::wstring commandLine = windowsCommandLine(wide);

  const bool consoleGoes = aloneOnConsole();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = handedOn(STD_INPUT_HANDLE, consoleGoes);
  startup.hStdOutput = handedOn(STD_OUTPUT_HANDLE, consoleGoes);
  startup.hStdError = handedOn(STD_ERROR_HANDLE, consoleGoes);
  PROCESS_INFORMATION child{};
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &child)) {
    return lastErrorText();
  }
  ::CloseHandle(child.hThread);
  if (consoleGoes) ::FreeConsole();
  ::WaitForSingleObject(child.hProcess, INFINITE);
  DWORD exitCode = 1;
  ::GetExitCodeProcess(child.hProcess, &exitCode);
  ::CloseHandle(child.hProcess);
  std::exit(static_cast<int>(exitCode));
}

}  // namespace quellarn
