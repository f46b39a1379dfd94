#include <windows.h>
#include <shlobj.h>

#include <atomic>
#include <iostream>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/end_requests_win32.h"
#include "platform/event_log_win32.h"
#include "platform/system_service.h"

namespace quellarn {
namespace {

// How long the manager is told to wait for the stop before it counts the service as hung: the close, with the
// receiver's and the poller's ends, takes well under a second.
constexpr DWORD kStopWaitHint = 5000;

// A service of its own process is not looked up by name.
wchar_t kOwnProcess[] = L"";

const ServiceProgram* serviceProgram = nullptr;
int exitCodeOfProgram = 0;
std::atomic<bool> asService = false;

// The manager's control handler runs on the dispatcher's thread, the program on the service's own.
std::mutex reporting;
SERVICE_STATUS_HANDLE statusHandle = nullptr;
SERVICE_STATUS status{};

void report(DWORD state, int exitCode) {
  const std::lock_guard lock(reporting);
  status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
  status.dwCurrentState = state;
  status.dwControlsAccepted = state == SERVICE_RUNNING ? SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_SHUTDOWN : 0;
  // A code of the program's own reaches the manager, and the recovery it is set up with, as a failure.
  status.dwWin32ExitCode = exitCode == 0 ? NO_ERROR : ERROR_SERVICE_SPECIFIC_ERROR;
  status.dwServiceSpecificExitCode = static_cast<DWORD>(exitCode);
  status.dwWaitHint = state == SERVICE_STOP_PENDING ? kStopWaitHint : 0;
  ::SetServiceStatus(statusHandle, &status);
}

DWORD WINAPI onServiceControl(DWORD control, DWORD, void*, void*) {
  switch (control) {
    case SERVICE_CONTROL_STOP:
    case SERVICE_CONTROL_SHUTDOWN:
      report(SERVICE_STOP_PENDING, 0);
      requestEndOfProgram();
      return NO_ERROR;
    case SERVICE_CONTROL_INTERROGATE:
      return NO_ERROR;
    default:
      return ERROR_CALL_NOT_IMPLEMENTED;
  }
}

// %ProgramData%, which a service's environment need not hold.
std::filesystem::path machineSettingsFile() {
  wchar_t programData[MAX_PATH];
  if (::SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, programData) != S_OK) return {};
  return std::filesystem::path(programData) / "quellarn" / "quellarn.ini";
}

void WINAPI serviceMain(DWORD, LPWSTR* arguments) {
  statusHandle = ::RegisterServiceCtrlHandlerExW(arguments[0], onServiceControl, nullptr);
  if (statusHandle == nullptr) return;
  report(SERVICE_RUNNING, 0);
  {
    // A service has no console: what it says goes to the Application log.
    const StreamToEventLog toEventLog(std::cerr);
    exitCodeOfProgram = (*serviceProgram)(machineSettingsFile());
  }
  report(SERVICE_STOPPED, exitCodeOfProgram);
}

}  // namespace

bool runsAsService() noexcept { return asService; }

int runAsSystemService(const ServiceProgram& program, std::ostream& errors) {
  serviceProgram = &program;
  asService = true;
  SERVICE_TABLE_ENTRYW services[] = {{kOwnProcess, serviceMain}, {nullptr, nullptr}};
  // Returns once the service has stopped.
  if (::StartServiceCtrlDispatcherW(services)) return exitCodeOfProgram;
  asService = false;
  const DWORD error = ::GetLastError();
  errors << "quellarn: --service: "
         << (error == ERROR_FAILED_SERVICE_CONTROLLER_CONNECT
                 ? std::string("not started by the service manager (sc start starts the service)")
                 : std::system_category().message(static_cast<int>(error)))
         << '\n';
  return 2;
}

}  // namespace quellarn
