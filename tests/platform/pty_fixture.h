#pragma once
// Real pseudo-terminals and a scratch lock directory for the serial device tests.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/fd_io.h"
#include "platform/system_serial_device.h"
#include "platform/unique_fd.h"
#include "support/hex_dump.h"
#include "support/temp_dir.h"

namespace quellarn::testing {

using Bytes = std::vector<std::uint8_t>;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Every byte with a blank after it, "01 03 ", so that a frame's text can be put together from pieces.
inline std::string hex(std::span<const std::uint8_t> bytes) { return bytes.empty() ? "" : hexDump(bytes) + " "; }

inline Bytes everyByteValue() {
  Bytes bytes;
  for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<std::uint8_t>(value));
  return bytes;
}

inline milliseconds elapsedSince(Clock::time_point start) {
  return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

// The device side (slave) is the port under test; the test plays the other end of the line through the master.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    int master = -1;
    int slave = -1;
    std::array<char, 128> name{};
    if (::openpty(&master, &slave, name.data(), nullptr, nullptr) != 0) {
      ADD_FAILURE() << "openpty failed";
      return;
    }
    master_ = UniqueFd(master);
    slave_ = UniqueFd(slave);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    devicePath_ = name.data();
  }

  const std::string& devicePath() const { return devicePath_; }
  // A descriptor of the device side of our own, to look at its settings.
  int deviceFd() const { return slave_.get(); }

  void send(std::span<const std::uint8_t> bytes) { ASSERT_TRUE(writeFully(master_.get(), bytes)); }

  // What the device has sent, up to `count` bytes, waiting at most `timeout` in all.
  Bytes receive(std::size_t count, milliseconds timeout = milliseconds(5000)) {
    const Clock::time_point deadline = Clock::now() + timeout;
    Bytes received;
    while (received.size() < count) {
      std::array<pollfd, 1> readable{{{.fd = master_.get(), .events = POLLIN, .revents = 0}}};
      if (pollUntil(readable, deadline) <= 0) break;
      std::array<std::uint8_t, 512> chunk{};
      const ssize_t length = ::read(master_.get(), chunk.data(), std::min(chunk.size(), count - received.size()));
      if (length <= 0) break;
      received.insert(received.end(), chunk.begin(), chunk.begin() + length);
    }
    return received;
  }

  // Parity, stop bits and parity mode as far as this terminal keeps them: Linux ptys always clear PARENB.
  tcflag_t framingBitsKept() const {
    termios attributes{};
    ::tcgetattr(slave_.get(), &attributes);
    const termios before = attributes;
    attributes.c_cflag |= PARENB;
    ::tcsetattr(slave_.get(), TCSANOW, &attributes);
    ::tcgetattr(slave_.get(), &attributes);
    ::tcsetattr(slave_.get(), TCSANOW, &before);
    return (attributes.c_cflag & PARENB) | PARODD | CMSPAR | CSTOPB;
  }

  // The line stops taking the device's bytes, as a line held off by flow control or a stuck adapter does, and
  // takes them again.
  void stallOutput() { ASSERT_EQ(::tcflow(slave_.get(), TCOOFF), 0); }
  void releaseOutput() { ASSERT_EQ(::tcflow(slave_.get(), TCOON), 0); }

  // The other end goes away: the device side is hung up, as when an adapter is pulled.
  void hangUp() { master_.reset(); }

 private:
  UniqueFd master_;
  UniqueFd slave_;
  std::string devicePath_;
};

// Options that keep lock files out of the system's directories.
inline SerialOptions optionsWithLocksIn(const TempDir& lockDirectory) {
  SerialOptions options;
  options.lockDirectories = {lockDirectory.path()};
  return options;
}

// The same, with reads that give up after 20 ms, for a test that reads on its only thread: a read without a time-out
// would wait for ever on a quiet line.
inline SerialOptions timedOptionsWithLocksIn(const TempDir& lockDirectory) {
  SerialOptions options = optionsWithLocksIn(lockDirectory);
  options.readTimeout = milliseconds(20);
  return options;
}

// The device the open gave, or a test failure with the reason and none.
inline std::unique_ptr<SerialDevice> deviceOrFailure(SerialResult<std::unique_ptr<SerialDevice>> opened) {
  if (!opened.ok()) {
    ADD_FAILURE() << "open failed: " << serialErrorText(opened.error());
    return nullptr;
  }
  return std::move(opened.value());
}

// Another program, alive until the end of the test, under a command name of our choosing: the holder that a lock
// file names.
class OtherProgram {
 public:
  explicit OtherProgram(const char* commandName) {
    std::array<int, 2> ready{};
    if (::pipe(ready.data()) != 0) {
      ADD_FAILURE() << "pipe failed";
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_NAME, commandName);
      const char named = 1;
      (void)!::write(ready[1], &named, 1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char named = 0;
    EXPECT_EQ(::read(ready[0], &named, 1), 1) << "the other program did not start";
    ::close(ready[0]);
  }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;
  ~OtherProgram() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }

  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// The lock file name other serial programs would use for the device behind `path`.
inline std::string lockFileNameFor(const std::string& path) {
  return "LCK.." + std::filesystem::canonical(path).filename().string();
}

}  // namespace quellarn::testing
