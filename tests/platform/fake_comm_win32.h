#pragma once
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/comm_calls_win32.h"

namespace quellarn::testing {

// Serial ports behind the Windows calls, as a test sets them up: present or not, held by another program, unplugged
// while open and plugged in again. Time passes only where the system's would: in a read that waits for its time-out
// and in a wait for the wake event, so a test sees at once whether a reader would spin.
class FakeComm final : public CommCalls {
 public:
  struct Port {
    bool present = true;
    bool heldElsewhere = false;
    DCB dcb{};
    COMMTIMEOUTS timeouts{};
    std::deque<std::uint8_t> input;
    std::vector<std::uint8_t> written;
    // How many more bytes the line takes before it stops, as flow control held off would stop it.
    std::size_t accepts = SIZE_MAX;
    // An error every write fails with, or 0.
    DWORD failWrites = 0;
    std::vector<std::uint8_t> sentAhead;
    // Raised by each unplugging: handles opened before it are dead.
    int generation = 0;
    // What a dead handle's reads answer: this error, or 0 for nothing at once.
    DWORD deadReadError = 0;
  };

  // The DCB and time-outs a driver starts with: every member set to something no list choice gives, so that what a
  // connect leaves untouched shows.
  static DCB driverDcb() {
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    dcb.BaudRate = 4321;
    dcb.fBinary = FALSE;
    dcb.fParity = TRUE;
    dcb.fOutxCtsFlow = TRUE;
    dcb.fOutxDsrFlow = TRUE;
    dcb.fDtrControl = DTR_CONTROL_HANDSHAKE;
    dcb.fDsrSensitivity = TRUE;
    dcb.fTXContinueOnXoff = TRUE;
    dcb.fOutX = TRUE;
    dcb.fInX = TRUE;
    dcb.fErrorChar = TRUE;
    dcb.fNull = TRUE;
    dcb.fRtsControl = RTS_CONTROL_TOGGLE;
    dcb.fAbortOnError = TRUE;
    dcb.XonLim = 11;
    dcb.XoffLim = 12;
    dcb.ByteSize = 7;
    dcb.Parity = SPACEPARITY;
    dcb.StopBits = TWOSTOPBITS;
    dcb.XonChar = 0x13;
    dcb.XoffChar = 0x14;
    dcb.ErrorChar = '?';
    dcb.EofChar = 0x1A;
    dcb.EvtChar = 0x7E;
    return dcb;
  }
  static COMMTIMEOUTS driverTimeouts() { return {7, 8, 9, 10, 11}; }

  // A port that is there, with the driver's start values.
  Port& add(const std::string& name) {
    Port& port = ports_[name];
    port.dcb = driverDcb();
    port.timeouts = driverTimeouts();
    return port;
  }
  Port& port(const std::string& name) { return ports_.at(name); }
  void unplug(const std::string& name, DWORD deadReadError) {
    Port& unplugged = port(name);
    unplugged.present = false;
    ++unplugged.generation;
    unplugged.deadReadError = deadReadError;
  }
  void plugIn(const std::string& name) { port(name).present = true; }

  // Every call on a port, in order: "CreateFileA \\.\COM3", "SetCommTimeouts 0 0 20 0 0", "CloseHandle", ...
  std::vector<std::string> log;
  int opensOf(const std::string& name) const {
    return static_cast<int>(std::count(log.begin(), log.end(), "CreateFileA " + name));
  }
  int liveHandles() const { return static_cast<int>(handles_.size()); }

  HANDLE createFile(LPCSTR name, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security, DWORD creation,
                    DWORD flags, HANDLE templateFile) override {
    log.push_back(std::string("CreateFileA ") + name);
    // Opened as a serial program must: both ways, alone, an existing device, no overlapped I/O.
    const bool asExpected = access == (GENERIC_READ | GENERIC_WRITE) && shareMode == 0 && security == nullptr &&
                            creation == OPEN_EXISTING && flags == 0 && templateFile == nullptr;
    const auto found = ports_.find(name);
    if (!asExpected) return fail(ERROR_INVALID_PARAMETER);
    if (found == ports_.end() || !found->second.present) return fail(ERROR_FILE_NOT_FOUND);
    if (found->second.heldElsewhere || isOpen(name)) return fail(ERROR_ACCESS_DENIED);
    const HANDLE handle = nextHandle();
    handles_[handle] = {name, found->second.generation};
    return handle;
  }
  BOOL getCommTimeouts(HANDLE handle, COMMTIMEOUTS* timeouts) override {
    if (!live(handle)) return FALSE;
    *timeouts = portOf(handle).timeouts;
    return TRUE;
  }
  BOOL setCommTimeouts(HANDLE handle, COMMTIMEOUTS* timeouts) override {
    log.push_back("SetCommTimeouts " + std::to_string(timeouts->ReadIntervalTimeout) + " " +
                  std::to_string(timeouts->ReadTotalTimeoutMultiplier) + " " +
                  std::to_string(timeouts->ReadTotalTimeoutConstant) + " " +
                  std::to_string(timeouts->WriteTotalTimeoutMultiplier) + " " +
                  std::to_string(timeouts->WriteTotalTimeoutConstant));
    if (!live(handle)) return FALSE;
    portOf(handle).timeouts = *timeouts;
    return TRUE;
  }
  BOOL getCommState(HANDLE handle, DCB* dcb) override {
    if (!live(handle) || dcb->DCBlength != sizeof(DCB)) return FALSE;
    *dcb = portOf(handle).dcb;
    return TRUE;
  }
  BOOL setCommState(HANDLE handle, DCB* dcb) override {
    log.push_back("SetCommState");
    if (!live(handle)) return FALSE;
    portOf(handle).dcb = *dcb;
    return TRUE;
  }
  BOOL purgeComm(HANDLE handle, DWORD flags) override {
    log.push_back("PurgeComm " + std::to_string(flags));
    return live(handle) ? TRUE : FALSE;
  }
  BOOL clearCommError(HANDLE handle, DWORD* errors, COMSTAT* status) override {
    *errors = 0;
    *status = COMSTAT{};
    if (!live(handle)) return FALSE;
    status->cbInQue = static_cast<DWORD>(portOf(handle).input.size());
    return TRUE;
  }
  BOOL readFile(HANDLE handle, void* buffer, DWORD size, DWORD* read, OVERLAPPED*) override {
    *read = 0;
    if (!live(handle)) {
      const DWORD error = portOf(handle).deadReadError;
      if (error == 0) return TRUE;
      lastError_ = error;
      return FALSE;
    }
    Port& port = portOf(handle);
    if (port.input.empty()) {
      // Nothing comes: the read waits for its time-out.
      now_ += std::chrono::milliseconds(port.timeouts.ReadTotalTimeoutConstant);
      return TRUE;
    }
    if (size == 0) return TRUE;
    *static_cast<std::uint8_t*>(buffer) = port.input.front();
    port.input.pop_front();
    *read = 1;
    return TRUE;
  }
  BOOL writeFile(HANDLE handle, const void* buffer, DWORD size, DWORD* written, OVERLAPPED*) override {
    *written = 0;
    if (!live(handle)) {
      lastError_ = ERROR_BAD_COMMAND;
      return FALSE;
    }
    Port& port = portOf(handle);
    if (port.failWrites != 0) {
      lastError_ = port.failWrites;
      return FALSE;
    }
    // A line that stops taking bytes ends the write at its time-out, with what it took.
    const DWORD taken = static_cast<DWORD>(std::min<std::size_t>(size, port.accepts));
    port.accepts -= taken;
    if (taken < size) {
      now_ += std::chrono::milliseconds(port.timeouts.WriteTotalTimeoutMultiplier * size +
                                        port.timeouts.WriteTotalTimeoutConstant);
    }
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    port.written.insert(port.written.end(), bytes, bytes + taken);
    *written = taken;
    return TRUE;
  }
  BOOL transmitCommChar(HANDLE handle, char byte) override {
    if (!live(handle)) return FALSE;
    portOf(handle).sentAhead.push_back(static_cast<std::uint8_t>(byte));
    return TRUE;
  }
  BOOL closeHandle(HANDLE handle) override {
    if (events_.erase(handle) > 0) return TRUE;
    log.push_back("CloseHandle");
    return handles_.erase(handle) > 0 ? TRUE : FALSE;
  }
  DWORD getLastError() override { return lastError_; }

  TimePoint now() override { return now_; }
  HANDLE createEvent() override {
    const HANDLE event = nextHandle();
    events_[event] = false;
    return event;
  }
  void setEvent(HANDLE event) override { events_.at(event) = true; }
  void resetEvent(HANDLE event) override { events_.at(event) = false; }
  void waitUntil(TimePoint deadline, HANDLE event) override {
    if (!events_.at(event)) now_ = std::max(now_, deadline);
  }

 private:
  struct OpenHandle {
    std::string port;
    int generation;
  };

  HANDLE fail(DWORD error) {
    lastError_ = error;
    return INVALID_HANDLE_VALUE;
  }
  HANDLE nextHandle() { return reinterpret_cast<HANDLE>(++lastHandle_); }
  bool isOpen(const std::string& name) const {
    return std::any_of(handles_.begin(), handles_.end(), [&](const auto& open) { return open.second.port == name; });
  }
  // Open and not cut off by an unplugging since.
  bool live(HANDLE handle) const {
    const auto open = handles_.find(handle);
    return open != handles_.end() && ports_.at(open->second.port).generation == open->second.generation;
  }
  Port& portOf(HANDLE handle) { return ports_.at(handles_.at(handle).port); }

  std::map<std::string, Port> ports_;
  std::map<HANDLE, OpenHandle> handles_;
  std::map<HANDLE, bool> events_;
  std::intptr_t lastHandle_ = 0x100;
  DWORD lastError_ = 0;
  TimePoint now_{};
};

}  // namespace quellarn::testing
