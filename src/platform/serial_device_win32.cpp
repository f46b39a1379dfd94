#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/comm_line_win32.h"
#include "platform/read_gate.h"
#include "platform/serial_error_win32.h"
#include "platform/short_write.h"
#include "platform/system_serial_device.h"

namespace quellarn {
namespace {

using TimePoint = CommCalls::TimePoint;
using std::chrono::milliseconds;

// A read of a device that has failed returns after at least the read time-out, and not before the next attempt to
// open it again is due, so that its reader does not spin.
constexpr milliseconds kFailedReadPause{20};
// An empty read that comes back well before the read time-out did not wait for a byte: the device has gone
// (an adapter's driver, once unplugged, may answer every read with nothing at once).
constexpr milliseconds kShortestEmptyRead = kFailedReadPause / 2;

HANDLE openExclusive(CommCalls& calls, const std::string& name) {
  return calls.createFile(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

// The failure of opening `name`, naming it as the device.
SerialFailure failureAt(const std::string& name, SerialError error) {
  SerialFailure failure(error);
  failure.device = name;
  return failure;
}

// One open port with the line's time-outs and settings on it; the time-outs it had go back before it closes. The
// results of the settings calls are not checked: a driver may refuse a rate and the port still works.
class CommPort {
 public:
  static SerialResult<CommPort> open(CommCalls& calls, const std::string& name, const LineSettings& settings) {
    const HANDLE handle = openExclusive(calls, name);
    if (handle == INVALID_HANDLE_VALUE) return failureAt(name, serialErrorFromWin32(calls.getLastError()));
    COMMTIMEOUTS found{};
    calls.getCommTimeouts(handle, &found);
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    calls.getCommState(handle, &dcb);
    applyLineSettings(dcb, settings);
    const WriteTimeLimit writeLimit = writeTimeLimitFor(characterFrameOf(dcb));
    COMMTIMEOUTS inUse = lineTimeouts(writeLimit);
    calls.setCommTimeouts(handle, &inUse);
    calls.setCommState(handle, &dcb);
    return CommPort(calls, handle, found, inUse, characterTimeOf(dcb));
  }

  CommPort(CommPort&& other) noexcept
      : calls_(other.calls_),
        handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)),
        found_(other.found_),
        inUse_(other.inUse_),
        characterTime_(other.characterTime_) {}
  CommPort& operator=(CommPort&&) = delete;
  ~CommPort() {
    if (handle_ == INVALID_HANDLE_VALUE) return;
    calls_.setCommTimeouts(handle_, &found_);
    calls_.closeHandle(handle_);
  }

  HANDLE handle() const { return handle_; }
  std::chrono::microseconds characterTime() const { return characterTime_; }
  // How long a write of a block may take, by the time-outs in use.
  std::chrono::milliseconds writeLimitFor(std::size_t bytes) const {
    return milliseconds(inUse_.WriteTotalTimeoutMultiplier * bytes + inUse_.WriteTotalTimeoutConstant);
  }

 private:
  CommPort(CommCalls& calls, HANDLE handle, const COMMTIMEOUTS& found, const COMMTIMEOUTS& inUse,
           std::chrono::microseconds characterTime)
      : calls_(calls), handle_(handle), found_(found), inUse_(inUse), characterTime_(characterTime) {}

  CommCalls& calls_;
  HANDLE handle_;
  COMMTIMEOUTS found_;
  COMMTIMEOUTS inUse_;
  std::chrono::microseconds characterTime_;
};

class Win32SerialDevice final : public SerialDevice {
 public:
  Win32SerialDevice(std::string name, const LineSettings& settings, const SerialOptions& options, CommPort port,
                    HANDLE wake)
      : name_(std::move(name)),
        settings_(settings),
        options_(options),
        calls_(*options.calls),
        wake_(wake),
        characterTime_(port.characterTime()) {
    port_.emplace(std::move(port));
  }
  Win32SerialDevice(const Win32SerialDevice&) = delete;
  Win32SerialDevice& operator=(const Win32SerialDevice&) = delete;
  ~Win32SerialDevice() override {
    close();
    calls_.closeHandle(wake_);
  }

  bool isOpen() const override { return gate_.isOpen(); }

  std::optional<std::uint8_t> readByte() override {
    const TimePoint start = calls_.now();
    HANDLE handle = INVALID_HANDLE_VALUE;
    {
      const ReadGate::Lock lock = gate_.lock();
      if (gate_.closed(lock)) return std::nullopt;
      // A purge between two reads ends the next one, as it would end one under way.
      if (gate_.takeWake(lock)) return std::nullopt;
      // A read that opens the device again ends there, so that its reader can tell of it before it waits.
      if (!port_ && tryReopen()) return std::nullopt;
      gate_.startRead(lock);
      if (port_) handle = port_->handle();
    }
    // Only this thread replaces the port, and close() waits for the read, so `handle` stays valid without the lock.
    std::uint8_t byte = 0;
    DWORD count = 0;
    const bool read = handle != INVALID_HANDLE_VALUE && calls_.readFile(handle, &byte, 1, &count, nullptr);
    const bool failed = !read || (count == 0 && calls_.now() - start < kShortestEmptyRead);

    ReadGate::Lock lock = gate_.lock();
    // A purge or close ends a read early on purpose.
    if (failed && !gate_.wakePending(lock)) pauseAfterFailure(lock, start);
    gate_.takeWake(lock);
    gate_.endRead(lock);
    if (!read || count != 1) return std::nullopt;
    return byte;
  }

  void write(std::span<const std::uint8_t> bytes) override {
    const ReadGate::Lock lock = gate_.lock();
    if (!port_ || bytes.empty()) return;
    DWORD written = 0;
    const BOOL done =
        calls_.writeFile(port_->handle(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    if ((done && written == bytes.size()) || options_.writeProblems == nullptr) return;
    // A write time-out ends the write with fewer bytes written; anything else is an error of its own.
    const std::string error =
        done ? std::string() : std::system_category().message(static_cast<int>(calls_.getLastError()));
    reportShortWrite(*options_.writeProblems, name_, written, bytes.size(), port_->writeLimitFor(bytes.size()), error);
  }

  void writeAhead(std::uint8_t byte) override {
    const ReadGate::Lock lock = gate_.lock();
    if (port_) calls_.transmitCommChar(port_->handle(), static_cast<char>(byte));
  }

  void purge() override {
    const ReadGate::Lock lock = gate_.lock();
    abortRead();
    gate_.wake(lock);
  }

  bool staysQuiet(std::chrono::microseconds silence) override {
    const TimePoint deadline = calls_.now() + silence;
    HANDLE handle = INVALID_HANDLE_VALUE;
    {
      const ReadGate::Lock lock = gate_.lock();
      if (gate_.closed(lock) || !port_) return true;
      if (holdsAByte(port_->handle())) return false;
      gate_.startRead(lock);
      handle = port_->handle();
    }
    // A wake ends the wait and is left pending: it is meant for the read that follows.
    calls_.waitUntil(deadline, wake_);
    const ReadGate::Lock lock = gate_.lock();
    gate_.endRead(lock);
    return gate_.closed(lock) || gate_.wakePending(lock) || !holdsAByte(handle);
  }

  std::vector<DeviceChange> takeChanges() override {
    const ReadGate::Lock lock = gate_.lock();
    return std::exchange(changes_, {});
  }

  std::chrono::microseconds characterTime() const override { return characterTime_; }

  std::string path() const override { return name_; }

  void close() override {
    ReadGate::Lock lock = gate_.lock();
    abortRead();
    gate_.close(lock);
    port_.reset();
  }

 private:
  // Under the gate's lock, which it lets go while it waits, so that a purge or close can end the wait.
  void pauseAfterFailure(ReadGate::Lock& lock, TimePoint start) {
    if (port_) {
      port_.reset();
      changes_.push_back(DeviceChange::Gone);
      nextReopen_ = calls_.now();
    }
    const TimePoint resume = std::max(start + kFailedReadPause, nextReopen_);
    lock.unlock();
    calls_.waitUntil(resume, wake_);
    lock.lock();
  }

  // Under the gate's lock. Ends a read under way, even with a wake pending: the wake event ends only the waits
  // between reads (after a failed read, for silence).
  void abortRead() {
    if (port_) calls_.purgeComm(port_->handle(), PURGE_RXABORT);
  }

  // Under the gate's lock. True when the device is open again.
  bool tryReopen() {
    const TimePoint now = calls_.now();
    if (now < nextReopen_) return false;
    SerialResult<CommPort> port = CommPort::open(calls_, name_, settings_);
    if (!port) {
      nextReopen_ = now + options_.reopenInterval;
      return false;
    }
    port_.emplace(std::move(port.value()));
    changes_.push_back(DeviceChange::Reopened);
    return true;
  }

  // Whether the driver holds a byte that no read has taken.
  bool holdsAByte(HANDLE handle) {
    DWORD errors = 0;
    COMSTAT status{};
    return calls_.clearCommError(handle, &errors, &status) && status.cbInQue > 0;
  }

  const std::string name_;
  const LineSettings settings_;
  const SerialOptions options_;
  CommCalls& calls_;
  const HANDLE wake_;
  const std::chrono::microseconds characterTime_;

  ReadGate gate_{[this] { calls_.setEvent(wake_); }, [this] { calls_.resetEvent(wake_); }};
  // Empty while a device that vanished is waited for.
  std::optional<CommPort> port_;
  TimePoint nextReopen_;
  std::vector<DeviceChange> changes_;
};

}  // namespace

SerialResult<std::unique_ptr<SerialDevice>> openSerialDevice(const std::filesystem::path& path,
                                                             const LineSettings& settings,
                                                             const SerialOptions& options) {
  CommCalls& calls = *options.calls;
  const std::string name = path.string();
  SerialResult<CommPort> port = CommPort::open(calls, name, settings);
  if (!port) return port.failure();
  const HANDLE wake = calls.createEvent();
  if (wake == nullptr) return failureAt(name, SerialError::Other);
  return std::unique_ptr<SerialDevice>(
      std::make_unique<Win32SerialDevice>(name, settings, options, std::move(port.value()), wake));
}

SerialCheck probeSerialDevice(const std::filesystem::path& path, const SerialOptions& options) {
  CommCalls& calls = *options.calls;
  const HANDLE handle = openExclusive(calls, path.string());
  if (handle == INVALID_HANDLE_VALUE) return failureAt(path.string(), serialErrorFromWin32(calls.getLastError()));
  calls.closeHandle(handle);
  return std::monostate{};
}

}  // namespace quellarn
