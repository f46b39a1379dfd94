/*
 * Starts a program with posix_spawn and talks to it through two pipes, and opens a serial device
 * as a plain client. Child output passes through fill into pending_, from which readLine takes
 * single lines and readAll the rest, so the two can be mixed. The deadline of a read is fixed on
 * entry, so many small chunks cannot stretch its timeout.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "platform/posix_calls.h"
#include "sim/posix_call.h"

extern char** environ;

namespace quellarn::sim::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0, because poll takes a negative timeout as waiting without end.
int millisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// False when the descriptor had nothing before the deadline.
bool waitReadable(int fd, Clock::time_point deadline) {
  pollfd entry{fd, POLLIN, 0};
  // The remaining time is worked out inside the lambda, so a retry after a signal does not start
  // the full wait again. A closed far end also makes poll return above 0, and the read that
  // follows then sees the end.
  return retryOnEintr([&] { return ::poll(&entry, 1, millisecondsUntil(deadline)); }) > 0;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, ChildErrors errors) {
  int in[2];
  int out[2];
  // Close-on-exec keeps the parent's ends out of the child: holding the write end of its own
  // stdin, it would not see the end of input after closeInput. The dup2 copies do not carry the
  // flag.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throwErrno("pipe2");
  const UniqueFd childIn(in[0]);
  const UniqueFd childOut(out[1]);
  input_ = UniqueFd(in[1]);
  output_ = UniqueFd(out[0]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, childIn.get(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, childOut.get(), STDOUT_FILENO);
  if (errors == ChildErrors::IntoOutput) posix_spawn_file_actions_adddup2(&actions, childOut.get(), STDERR_FILENO);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // posix_spawn returns its error number instead of setting errno, hence the plain exception
  // below.
  const int error = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + argv[0]);
}

ChildProcess::~ChildProcess() {
  // Once wait has reaped the child, its number may belong to another process, so nothing is
  // killed.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  retryOnEintr([&] { return ::waitpid(pid_, nullptr, 0); });
}

void ChildProcess::signal(int number) {
  if (pid_ > 0 && ::kill(pid_, number) != 0) throwErrno("kill");
}

void ChildProcess::writeLine(const std::string& line) {
  const std::string text = line + "\n";
  if (retryOnEintr([&] { return ::write(input_.get(), text.data(), text.size()); }) !=
      static_cast<ssize_t>(text.size())) {
    throwErrno("write to child");
  }
}

bool ChildProcess::fill(Clock::time_point deadline) {
  if (ended_ || !waitReadable(output_.get(), deadline)) return false;
  char chunk[4096];
  const ssize_t count = retryOnEintr([&] { return ::read(output_.get(), chunk, sizeof chunk); });
  // Both the end of the pipe (0) and an error stop reading for good; a timeout leaves ended_
  // false, so a later call can go on.
  if (count <= 0) {
    ended_ = true;
    return false;
  }
  pending_.append(chunk, static_cast<std::size_t>(count));
  return true;
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const std::size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    // An unfinished line stays in pending_: after "ok\nro" one call gives "ok", and "ro" waits for
    // its remainder.
    if (!fill(deadline)) return std::nullopt;
  }
}

std::string ChildProcess::readAll(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (fill(deadline)) {
  }
  return std::exchange(pending_, std::string());
}

int ChildProcess::wait(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    int status = 0;
    const pid_t ended = retryOnEintr([&] { return ::waitpid(pid_, &status, WNOHANG); });
    if (ended == pid_) {
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (Clock::now() >= deadline) return -1;
    // No descriptor tells when a child ends; a short poll keeps this fast.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

SerialClient::SerialClient(const std::string& device)
    : fd_(retryOnEintr([&] { return ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC); })) {
  if (!fd_) throwErrno("open " + device);
  termios settings{};
  if (tcgetattr(fd_.get(), &settings) != 0) throwErrno("tcgetattr");
  // Raw mode stops the terminal layer from echoing, translating CR and LF or holding bytes until a
  // line end, which would spoil binary frames.
  cfmakeraw(&settings);
  if (tcsetattr(fd_.get(), TCSANOW, &settings) != 0) throwErrno("tcsetattr");
}

void SerialClient::write(const std::vector<std::uint8_t>& bytes) {
  if (retryOnEintr([&] { return ::write(fd_.get(), bytes.data(), bytes.size()); }) !=
      static_cast<ssize_t>(bytes.size())) {
    throwErrno("write device");
  }
}

std::vector<std::uint8_t> SerialClient::read(std::size_t count, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  std::vector<std::uint8_t> bytes;
  while (bytes.size() < count && waitReadable(fd_.get(), deadline)) {
    std::uint8_t chunk[256];
    const ssize_t got =
        retryOnEintr([&] { return ::read(fd_.get(), chunk, std::min(sizeof chunk, count - bytes.size())); });
    if (got <= 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return bytes;
}

}  // namespace quellarn::sim::testing
