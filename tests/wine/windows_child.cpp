/*
 * Runs a Windows program with its standard output and error joined in one pipe and gathers what it
 * writes. The constructor starts the child and a thread that runs read(), which appends to output_
 * under mutex_; output() copies it under the same lock. The destructor ends the child before
 * joining, since the thread reads until the pipe ends.
 */
#include "windows_child.h"

#include "platform/windows_command_line.h"

namespace quellarn::testing {

std::filesystem::path onDriveZ(const std::filesystem::path& file) {
  // `file` must be absolute: "/tmp/a" becomes "Z:\tmp\a".
  std::wstring path = L"Z:" + file.wstring();
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  return path;
}

WindowsChild::WindowsChild(const std::filesystem::path& program, const std::vector<std::wstring>& arguments) {
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!::CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return;
  ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  // CreateProcessW may write into its command line, so it gets a buffer of our own.
  std::wstring commandLine = windowsCommandLine(arguments);
  PROCESS_INFORMATION child{};
  if (::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &child)) {
    ::CloseHandle(child.hThread);
    process_ = child.hProcess;
  }
  // The pipe ends once the child's copy of the write end has gone with it.
  ::CloseHandle(writeEnd);
  // Started even when the child was not: the write end is closed by then, so read() ends at once.
  reader_ = std::thread([this, readEnd] { read(readEnd); });
}

WindowsChild::~WindowsChild() {
  if (process_ != nullptr) {
    // Zero patience only asks whether the child has already ended.
    if (!wait(std::chrono::milliseconds(0))) ::TerminateProcess(process_, 1);
    ::WaitForSingleObject(process_, INFINITE);
    ::CloseHandle(process_);
  }
  reader_.join();
}

std::optional<DWORD> WindowsChild::wait(std::chrono::milliseconds patience) {
  if (process_ == nullptr || ::WaitForSingleObject(process_, static_cast<DWORD>(patience.count())) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD exitCode = 0;
  ::GetExitCodeProcess(process_, &exitCode);
  return exitCode;
}

std::string WindowsChild::output() {
  const std::lock_guard lock(mutex_);
  return output_;
}

void WindowsChild::read(HANDLE pipe) {
  char buffer[512];
  DWORD count = 0;
  while (::ReadFile(pipe, buffer, sizeof buffer, &count, nullptr) && count > 0) {
    // Not held during ReadFile, so output() never waits for the child to write.
    const std::lock_guard lock(mutex_);
    output_.append(buffer, count);
  }
  ::CloseHandle(pipe);
}

}  // namespace quellarn::testing
