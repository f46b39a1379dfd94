#pragma once
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/unique_fd.h"

namespace quellarn::sim::testing {

// Where a child's standard error goes.
enum class ChildErrors { Inherited, IntoOutput };

// A program started with pipes on its stdin and stdout; stderr is inherited or goes into the stdout pipe. Ended at
// destruction if still running.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& argv, ChildErrors errors = ChildErrors::Inherited);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  void writeLine(const std::string& line);
  void closeInput() { input_ = UniqueFd(); }
  // One line of its stdout without the LF; none when nothing complete came within `timeout` or at its end.
  std::optional<std::string> readLine(std::chrono::milliseconds timeout);
  // Everything it writes to stdout until it closes it.
  std::string readAll(std::chrono::milliseconds timeout);
  // Its exit status, or -1 when it ended by a signal or did not end within `timeout`.
  int wait(std::chrono::milliseconds timeout);

  pid_t pid() const { return pid_; }
  // Sends it `number`, as a service manager or a terminal's Ctrl+C does.
  void signal(int number);

 private:
  bool fill(std::chrono::steady_clock::time_point deadline);

  pid_t pid_ = -1;
  UniqueFd input_;
  UniqueFd output_;
  std::string pending_;
  bool ended_ = false;
};

// A client on a serial device: raw mode, whole frames out, replies in.
class SerialClient {
 public:
  explicit SerialClient(const std::string& device);
  void write(const std::vector<std::uint8_t>& bytes);
  // Up to `count` bytes, fewer when the line stays quiet until `timeout`.
  std::vector<std::uint8_t> read(std::size_t count, std::chrono::milliseconds timeout);

 private:
  UniqueFd fd_;
};

}  // namespace quellarn::sim::testing
