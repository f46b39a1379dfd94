#pragma once
#include <windows.h>

#include <chrono>

namespace quellarn {

// The Windows calls a serial port is driven through, and the clock and wake event its reader waits on: the one seam
// where a test puts a stand-in device (busy, unplugged, coming back) in place of the system.
class CommCalls {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  virtual ~CommCalls() = default;

  virtual HANDLE createFile(LPCSTR name, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security, DWORD creation,
                            DWORD flags, HANDLE templateFile) = 0;
  virtual BOOL getCommTimeouts(HANDLE port, COMMTIMEOUTS* timeouts) = 0;
  virtual BOOL setCommTimeouts(HANDLE port, COMMTIMEOUTS* timeouts) = 0;
  virtual BOOL getCommState(HANDLE port, DCB* dcb) = 0;
  virtual BOOL setCommState(HANDLE port, DCB* dcb) = 0;
  virtual BOOL purgeComm(HANDLE port, DWORD flags) = 0;
  virtual BOOL clearCommError(HANDLE port, DWORD* errors, COMSTAT* status) = 0;
  virtual BOOL readFile(HANDLE port, void* buffer, DWORD size, DWORD* read, OVERLAPPED* overlapped) = 0;
  virtual BOOL writeFile(HANDLE port, const void* buffer, DWORD size, DWORD* written, OVERLAPPED* overlapped) = 0;
  virtual BOOL transmitCommChar(HANDLE port, char byte) = 0;
  virtual BOOL closeHandle(HANDLE handle) = 0;
  virtual DWORD getLastError() = 0;

  // The monotonic clock.
  virtual TimePoint now() = 0;
  // A manual-reset event, not signalled; null when none can be had.
  virtual HANDLE createEvent() = 0;
  virtual void setEvent(HANDLE event) = 0;
  virtual void resetEvent(HANDLE event) = 0;
  // Waits until `deadline` has passed or `event` is signalled.
  virtual void waitUntil(TimePoint deadline, HANDLE event) = 0;
};

// The system's own calls.
CommCalls& systemCommCalls();

}  // namespace quellarn
