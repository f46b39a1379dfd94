#include <algorithm>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>

#include "platform/custom_baud_rate.h"
#include "platform/exclusive_tty.h"
#include "platform/fd_io.h"
#include "platform/read_gate.h"
#include "platform/serial_line.h"
#include "platform/short_write.h"
#include "platform/system_serial_device.h"
#include "platform/tty_read.h"
#include "platform/wake_event.h"

namespace quellarn {
namespace {

using Clock = std::chrono::steady_clock;

// A read of a device that has failed returns after at least this long, and not before the next attempt to open it
// again is due, so that its reader does not spin.
constexpr std::chrono::milliseconds kFailedReadPause{20};

// A port whose rate is neither chosen nor readable is taken for the usual one.
constexpr unsigned kUsualBaudRate = 9600;

std::chrono::microseconds characterTimeOf(const LineSettings& settings, int fd) {
  const unsigned rate = settings.baudRate.value_or(currentBaudRate(fd).value_or(kUsualBaudRate));
  return characterTime(rate, settings.stopBits.value_or(StopBits::One), settings.parity.value_or(Parity::None));
}

class PosixSerialDevice final : public SerialDevice {
 public:
  PosixSerialDevice(std::filesystem::path path, const LineSettings& settings, const SerialOptions& options,
                    SerialLine line, WakeEvent wake)
      : path_(std::move(path)),
        settings_(settings),
        options_(options),
        wake_(std::move(wake)),
        characterTime_(characterTimeOf(settings, line.fd())) {
    line_.emplace(std::move(line));
  }
  PosixSerialDevice(const PosixSerialDevice&) = delete;
  PosixSerialDevice& operator=(const PosixSerialDevice&) = delete;
  ~PosixSerialDevice() override { close(); }

  bool isOpen() const override { return gate_.isOpen(); }

  std::optional<std::uint8_t> readByte() override {
    const Clock::time_point start = Clock::now();
    int fd = -1;
    {
      const ReadGate::Lock lock = gate_.lock();
      if (gate_.closed(lock)) return std::nullopt;
      gate_.startRead(lock);
      // A read that opens the device again ends there, so that its reader can tell of it before it waits.
      if (!line_ && tryReopen()) {
        gate_.endRead(lock);
        return std::nullopt;
      }
      if (line_) fd = line_->fd();
    }
    // Only this thread replaces the line, and close() waits for the read, so `fd` stays valid without the lock.
    const TtyRead read = fd >= 0 ? readByteUntil(fd, wake_.fd(), deadlineFrom(start)) : TtyRead{TtyReadOutcome::HungUp};
    if (read.outcome == TtyReadOutcome::HungUp) pauseAfterFailure(start);

    const ReadGate::Lock lock = gate_.lock();
    gate_.takeWake(lock);
    gate_.endRead(lock);
    if (read.outcome != TtyReadOutcome::Byte) return std::nullopt;
    return read.byte;
  }

  void write(std::span<const std::uint8_t> bytes) override {
    const ReadGate::Lock lock = gate_.lock();
    if (!line_ || bytes.empty()) return;
    const std::chrono::milliseconds limit = line_->writeTimeLimit().forBlock(bytes.size());
    const WriteOutcome outcome = writeUntil(line_->fd(), bytes, Clock::now() + limit);
    if (outcome.written < bytes.size() && options_.writeProblems != nullptr) {
      const std::string error = outcome.error == 0 ? std::string() : std::generic_category().message(outcome.error);
      reportShortWrite(*options_.writeProblems, path_.string(), outcome.written, bytes.size(), limit, error);
    }
  }

  // Linux has no way to put a byte before those already queued; a plain write of it stands in.
  void writeAhead(std::uint8_t byte) override { write(std::span(&byte, 1)); }

  void purge() override { gate_.wake(gate_.lock()); }

  bool staysQuiet(std::chrono::microseconds silence) override {
    const Clock::time_point deadline = Clock::now() + silence;
    int fd = -1;
    {
      const ReadGate::Lock lock = gate_.lock();
      if (gate_.closed(lock) || !line_) return true;
      gate_.startRead(lock);
      fd = line_->fd();
    }
    // A wake is left pending: it is meant for the read that follows.
    const TtyReadOutcome awaited = awaitByteUntil(fd, wake_.fd(), deadline);
    gate_.endRead(gate_.lock());
    return awaited != TtyReadOutcome::Byte;
  }

  std::vector<DeviceChange> takeChanges() override {
    const ReadGate::Lock lock = gate_.lock();
    return std::exchange(changes_, {});
  }

  std::chrono::microseconds characterTime() const override { return characterTime_; }

  std::string path() const override { return path_.string(); }

  void close() override {
    ReadGate::Lock lock = gate_.lock();
    gate_.close(lock);
    line_.reset();
  }

 private:
  std::optional<Clock::time_point> deadlineFrom(Clock::time_point start) const {
    if (!options_.readTimeout) return std::nullopt;
    return start + *options_.readTimeout;
  }

  // A failed device must not make its reader spin: the read still takes its time, but a purge still ends it.
  void pauseAfterFailure(Clock::time_point start) {
    Clock::time_point resume;
    {
      const ReadGate::Lock lock = gate_.lock();
      if (line_) {
        line_.reset();
        changes_.push_back(DeviceChange::Gone);
        nextReopen_ = Clock::now();
      }
      resume = std::max(start + kFailedReadPause, nextReopen_);
    }
    waitForWake(wake_.fd(), resume);
  }

  // Under the gate's lock. True when the device is open again.
  bool tryReopen() {
    const Clock::time_point now = Clock::now();
    if (now < nextReopen_) return false;
    SerialResult<SerialLine> line = SerialLine::open(path_, settings_, options_.lockDirectories);
    if (!line.ok()) {
      nextReopen_ = now + options_.reopenInterval;
      return false;
    }
    line_.emplace(std::move(line.value()));
    changes_.push_back(DeviceChange::Reopened);
    return true;
  }

  const std::filesystem::path path_;
  const LineSettings settings_;
  const SerialOptions options_;
  WakeEvent wake_;
  const std::chrono::microseconds characterTime_;

  // A wake that comes between two reads leaves the event readable, so it ends the next one: a reader about to read
  // cannot miss it.
  ReadGate gate_{[this] { wake_.signal(); }, [this] { wake_.clear(); }};
  // Empty while a device that vanished is waited for.
  std::optional<SerialLine> line_;
  Clock::time_point nextReopen_;
  std::vector<DeviceChange> changes_;
};

// The failure, naming the device that was tried.
SerialFailure failureAt(const std::filesystem::path& path, SerialFailure failure) {
  failure.device = path.string();
  return failure;
}

}  // namespace

SerialResult<std::unique_ptr<SerialDevice>> openSerialDevice(const std::filesystem::path& path,
                                                             const LineSettings& settings,
                                                             const SerialOptions& options) {
  std::optional<WakeEvent> wake = WakeEvent::create();
  if (!wake) return failureAt(path, SerialError::Other);
  SerialResult<SerialLine> line = SerialLine::open(path, settings, options.lockDirectories);
  if (!line) return failureAt(path, line.failure());
  return std::unique_ptr<SerialDevice>(
      std::make_unique<PosixSerialDevice>(path, settings, options, std::move(line.value()), std::move(*wake)));
}

SerialCheck probeSerialDevice(const std::filesystem::path& path, const SerialOptions& options) {
  const SerialResult<ExclusiveTty> tty = ExclusiveTty::open(path, options.lockDirectories);
  if (!tty) return failureAt(path, tty.failure());
  return std::monostate{};
}

}  // namespace quellarn
