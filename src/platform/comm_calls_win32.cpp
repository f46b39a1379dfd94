/*
 * Passes the serial-port calls straight on to Windows and adds a steady clock and an event for
 * timed waits. The object holds no state, so one instance serves all callers. Failures come back
 * as Windows reports them: getLastError() has to be read on the same thread right after the failed
 * call, before another call overwrites the code.
 */
#include "platform/comm_calls_win32.h"

namespace quellarn {
namespace {

class SystemCommCalls final : public CommCalls {
 public:
  HANDLE createFile(LPCSTR name, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security, DWORD creation,
                    DWORD flags, HANDLE templateFile) override {
    return ::CreateFileA(name, access, shareMode, security, creation, flags, templateFile);
  }
  BOOL getCommTimeouts(HANDLE port, COMMTIMEOUTS* timeouts) override { return ::GetCommTimeouts(port, timeouts); }
  BOOL setCommTimeouts(HANDLE port, COMMTIMEOUTS* timeouts) override { return ::SetCommTimeouts(port, timeouts); }
  BOOL getCommState(HANDLE port, DCB* dcb) override { return ::GetCommState(port, dcb); }
  BOOL setCommState(HANDLE port, DCB* dcb) override { return ::SetCommState(port, dcb); }
  BOOL purgeComm(HANDLE port, DWORD flags) override { return ::PurgeComm(port, flags); }
  BOOL clearCommError(HANDLE port, DWORD* errors, COMSTAT* status) override {
    return ::ClearCommError(port, errors, status);
  }
  BOOL readFile(HANDLE port, void* buffer, DWORD size, DWORD* read, OVERLAPPED* overlapped) override {
    return ::ReadFile(port, buffer, size, read, overlapped);
  }
  BOOL writeFile(HANDLE port, const void* buffer, DWORD size, DWORD* written, OVERLAPPED* overlapped) override {
    return ::WriteFile(port, buffer, size, written, overlapped);
  }
  BOOL transmitCommChar(HANDLE port, char byte) override { return ::TransmitCommChar(port, byte); }
  BOOL closeHandle(HANDLE handle) override { return ::CloseHandle(handle); }
  DWORD getLastError() override { return ::GetLastError(); }

  TimePoint now() override { return std::chrono::steady_clock::now(); }
  // Manual reset keeps the event signalled until resetEvent, so a wake sent before the wait begins
  // is not lost.
  HANDLE createEvent() override { return ::CreateEventA(nullptr, TRUE, FALSE, nullptr); }
  void setEvent(HANDLE event) override { ::SetEvent(event); }
  void resetEvent(HANDLE event) override { ::ResetEvent(event); }
  void waitUntil(TimePoint deadline, HANDLE event) override {
    // Rounding up keeps a short remainder from becoming a zero wait: 0.3 ms left asks for 1 ms. A
    // deadline already past returns at once, and the check below keeps a negative count from
    // turning into a huge DWORD.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now());
    if (left.count() > 0) ::WaitForSingleObject(event, static_cast<DWORD>(left.count()));
  }
};

}  // namespace

CommCalls& systemCommCalls() {
  // Built once, on the first call, even when several threads call together.
  static SystemCommCalls calls;
  return calls;
}

}  // namespace quellarn
