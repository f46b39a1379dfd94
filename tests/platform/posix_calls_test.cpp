// The descriptor code on system calls that fail now and then: an interrupted call (EINTR) is made again and nobody
// above notices; a real failure (EIO) is reported the way each caller reports it.
#include "platform/posix_calls.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/exclusive_tty.h"
#include "platform/fd_io.h"
#include "platform/regular_file.h"
#include "platform/tty_read.h"
#include "platform/uucp_lock.h"
#include "platform/wake_event.h"
#include "support/temp_dir.h"

namespace quellarn {
namespace {

using namespace std::chrono_literals;

enum class Call { Open, Read, Write, Poll, Flock };

// The system's own calls, except that the next `times` calls of `disturbed` fail with `error`.
class FailingCalls {
 public:
  FailingCalls(Call disturbed, int error, int times) : error_(error), left_(times) {
    // A copy of the table in force. Each case below keeps the real function in its lambda before
    // replacing the entry, so passing a call on does not lead back into the lambda.
    PosixCalls calls = posixCalls();
    switch (disturbed) {
      case Call::Open:
        calls.open = [this, real = calls.open](const char* path, int flags, mode_t mode) {
          return fails() ? -1 : real(path, flags, mode);
        };
        break;
      case Call::Read:
        calls.read = [this, real = calls.read](int fd, void* buffer, std::size_t count) -> ssize_t {
          return fails() ? -1 : real(fd, buffer, count);
        };
        break;
      case Call::Write:
        calls.write = [this, real = calls.write](int fd, const void* bytes, std::size_t count) -> ssize_t {
          return fails() ? -1 : real(fd, bytes, count);
        };
        break;
      case Call::Poll:
        calls.poll = [this, real = calls.poll](pollfd* fds, nfds_t count, int timeoutMs) {
          return fails() ? -1 : real(fds, count, timeoutMs);
        };
        break;
      case Call::Flock:
        calls.flock = [this, real = calls.flock](int fd, int operation) { return fails() ? -1 : real(fd, operation); };
        break;
    }
    // Put in force only once the table is complete. The lambdas hold this object's address, so it
    // must stay where it is for as long as they can be called.
    inForce_.emplace(std::move(calls));
  }

  // Lets a test prove that the operation really met the failures, and did not succeed by never
  // making the call.
  int failures() const { return failures_; }

 private:
  // Decides the fate of one call and uses up one failure. errno is set right before the caller
  // returns -1, as a failing system call leaves it. With times = 3 the first three calls fail and
  // all later ones go through.
  bool fails() {
    if (left_ == 0) return false;
    --left_;
    ++failures_;
    errno = error_;
    return true;
  }

  int error_;
  int left_;
  int failures_ = 0;
  // Declared last, so it is destroyed first, while the counters that the lambdas use still exist.
  std::optional<ScopedPosixCalls> inForce_;
};

// A pipe with both ends non-blocking, so that reading an empty one gives an error at once and
// drained() returns "" where it would otherwise hang.
class Pipe {
 public:
  Pipe() {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("no pipe");
    readEnd_ = UniqueFd(ends[0]);
    writeEnd_ = UniqueFd(ends[1]);
  }
  int readEnd() const { return readEnd_.get(); }
  int writeEnd() const { return writeEnd_.get(); }
  // What has been written so far, read without the seam.
  std::string drained() const {
    std::array<char, 64> buffer{};
    const ssize_t count = ::read(readEnd(), buffer.data(), buffer.size());
    return count > 0 ? std::string(buffer.data(), static_cast<std::size_t>(count)) : "";
  }

 private:
  UniqueFd readEnd_;
  UniqueFd writeEnd_;
};

// Looks without waiting, as the time-out is 0. It calls ::poll directly, so it neither uses up a
// planned failure nor is hit by one.
bool readable(int fd) {
  pollfd entry{.fd = fd, .events = POLLIN, .revents = 0};
  return ::poll(&entry, 1, 0) == 1;
}

// Turns the outcome into text, so that one table can compare operations with quite different
// result types.
std::string outcomeOf(const TtyRead& read) {
  switch (read.outcome) {
    case TtyReadOutcome::Byte:
      return "byte " + std::string(1, static_cast<char>(read.byte));
    case TtyReadOutcome::Nothing:
      return "nothing";
    case TtyReadOutcome::Woken:
      return "woken";
    case TtyReadOutcome::HungUp:
      break;
  }
  return "hung up";
}

// Reading the pipe back shows more than success: a retry that wrote bytes twice or lost some would
// not give "written abc".
std::string writeABlock() {
  Pipe pipe;
  const std::string block = "abc";
  const bool written = writeFully(pipe.writeEnd(), {reinterpret_cast<const std::uint8_t*>(block.data()), block.size()});
  return written ? "written " + pipe.drained() : "failed";
}

std::string readAByte(std::optional<std::chrono::steady_clock::time_point> deadline) {
  Pipe line;
  // Stays empty, so "woken" cannot be the outcome. The byte is in the line before the read starts,
  // so a deadline of 5 s is not waited for.
  Pipe wake;
  if (::write(line.writeEnd(), "A", 1) != 1) return "no byte to read";
  return outcomeOf(readByteUntil(line.readEnd(), wake.readEnd(), deadline));
}

std::string signalAWake() {
  std::optional<WakeEvent> wake = WakeEvent::create();
  wake->signal();
  return readable(wake->fd()) ? "signalled" : "not signalled";
}

std::string clearAWake() {
  std::optional<WakeEvent> wake = WakeEvent::create();
  // Raises the counter without going through the replaceable calls, so the clearing read is the
  // only disturbed step.
  if (::eventfd_write(wake->fd(), 1) != 0) return "cannot signal";
  wake->clear();
  return readable(wake->fd()) ? "still signalled" : "cleared";
}

std::string openATerminal() {
  int master = -1;
  int slave = -1;
  std::array<char, 128> name{};
  if (::openpty(&master, &slave, name.data(), nullptr, nullptr) != 0) return "no pseudo-terminal";
  // Owned from here on, so both ends are closed whichever way the function returns.
  const UniqueFd masterEnd(master);
  const UniqueFd slaveEnd(slave);
  const testing::TempDir locks;
  const std::array directories{locks.path()};
  SerialResult<ExclusiveTty> opened = ExclusiveTty::open(name.data(), directories);
  if (opened.ok()) return "open";
  // Told apart from the other errors so that a terminal refused for another reason, such as a
  // lock, does not pass for the failed call.
  return opened.error() == SerialError::DeviceFailed ? "device failed" : "other error";
}

std::string openAFile() {
  const testing::TempDir directory;
  const std::string path = (directory.path() / "alarm.txt").string();
  // The temporary stream closes at the end of the statement, so the text is in the file before it
  // is opened below.
  std::ofstream(path) << "0";
  const RegularFile opened = openRegularFile(path, FileAccess::Read, FinalLink::Refused);
  return opened.file ? "open" : opened.failure;
}

// A lock file that names nobody is stale and taken over, once it could be read.
std::string takeAStaleLock() {
  const testing::TempDir locks;
  std::ofstream(locks.path() / "LCK..ttyS7") << "nobody\n";
  const std::array directories{locks.path()};
  // With a failed read the result is "held": a lock file that could not be read must not be taken
  // for a stale one.
  return UucpLock::take("ttyS7", directories).ok() ? "taken" : "held";
}

// One operation with its expected texts. The operation sets up all it needs on each run, since
// three tests run it independently.
struct FailingCase {
  const char* name;
  Call disturbed;
  std::function<std::string()> operation;
  std::string whenInterrupted;  // also what it gives undisturbed
  std::string whenFailing;
};
void PrintTo(const FailingCase& row, std::ostream* out) { *out << row.name; }

// The deadlines are computed inside lambdas, when the operation runs. Computed here, they would
// count from the building of the table and could have passed before their test began.
const FailingCase kFailingCases[] = {
    {"OpenAFile", Call::Open, openAFile, "open", "Input/output error"},
    {"WriteFully", Call::Write, writeABlock, "written abc", "failed"},
    {"ReadByteWithADeadline", Call::Read, [] { return readAByte(std::chrono::steady_clock::now() + 5s); }, "byte A",
     "hung up"},
    {"PollWithADeadline", Call::Poll, [] { return readAByte(std::chrono::steady_clock::now() + 5s); }, "byte A",
     "hung up"},
    {"PollWithoutDeadline", Call::Poll, [] { return readAByte(std::nullopt); }, "byte A", "hung up"},
    {"SignalAWake", Call::Write, signalAWake, "signalled", "not signalled"},
    {"ClearAWake", Call::Read, clearAWake, "cleared", "still signalled"},
    {"LockATerminal", Call::Flock, openATerminal, "open", "device failed"},
    {"ReadALockFile", Call::Read, takeAStaleLock, "taken", "held"},
};

class FailingSystemCall : public ::testing::TestWithParam<FailingCase> {};

// The baseline for the two tests below: it shows that the expected text is the normal outcome, so
// a broken set-up is not mistaken for a missing retry.
TEST_P(FailingSystemCall, UndisturbedItSucceeds) { EXPECT_EQ(GetParam().operation(), GetParam().whenInterrupted); }

TEST_P(FailingSystemCall, AnInterruptedCallIsMadeAgain) {
  // Three interruptions in a row, so code that retries just once fails here.
  FailingCalls calls(GetParam().disturbed, EINTR, 3);
  EXPECT_EQ(GetParam().operation(), GetParam().whenInterrupted);
  EXPECT_EQ(calls.failures(), 3);
}

TEST_P(FailingSystemCall, AFailedCallIsReported) {
  // A single failure: if EIO were retried too, the second call would go through and give the
  // undisturbed text.
  FailingCalls calls(GetParam().disturbed, EIO, 1);
  EXPECT_EQ(GetParam().operation(), GetParam().whenFailing);
  EXPECT_EQ(calls.failures(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, FailingSystemCall, ::testing::ValuesIn(kFailingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RetryOnEintr, KeepsTheResultAndErrnoOfTheFirstCallThatWasNotInterrupted) {
  struct Row {
    std::vector<int> errors;  // one call each; 0 succeeds with 7
    int result;
    int error;
    int calls;
  };
  // In the third row, call 1 is interrupted and call 2 fails with EAGAIN, which ends it with -1
  // after two calls. The 0 behind the error in the last two rows would turn an unwanted retry into
  // a 7.
  const Row rows[] = {
      {{0}, 7, 0, 1},
      {{EINTR, EINTR, 0}, 7, 0, 3},
      {{EINTR, EAGAIN, 0}, -1, EAGAIN, 2},
      {{EIO, 0}, -1, EIO, 1},
  };
  for (const Row& row : rows) {
    int calls = 0;
    // Cleared so that an error left by the previous row cannot satisfy the check.
    errno = 0;
    const int result = retryOnEintr([&] {
      const int error = row.errors[static_cast<std::size_t>(calls++)];
      if (error == 0) return 7;
      errno = error;
      return -1;
    });
    EXPECT_EQ(result, row.result);
    EXPECT_EQ(calls, row.calls);
    // errno means something only after a failure; in the second row it may still hold EINTR
    // although the result is 7.
    if (row.result == -1) {
      EXPECT_EQ(errno, row.error);
    }
  }
}

}  // namespace
}  // namespace quellarn
