#include <windows.h>

#include <string>

#include "platform/thread.h"

// In kernel32 since Windows 10, which Qt 6 needs anyway, but not declared in mingw-w64's headers.
extern "C" __declspec(dllimport) HRESULT WINAPI SetThreadDescription(HANDLE thread, PCWSTR description);

namespace quellarn {

void lowerToIdlePriority() { ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_IDLE); }

void nameCallingThread(const char* name) {
  // Thread names are ASCII here; what a debugger or Process Explorer shows of the thread.
  const std::string narrow(name);
  const std::wstring wide(narrow.begin(), narrow.end());
  ::SetThreadDescription(::GetCurrentThread(), wide.c_str());
}

}  // namespace quellarn
