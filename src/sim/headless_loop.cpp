/*
 * Runs one poll loop that serves both the terminal line and the commands. Each pass prints a held
 * answer that is due, runs the lines already read, then sleeps until a descriptor is ready or the
 * nearer deadline comes. While an answer is held no further line is executed, so commands after a
 * wait stay queued in order.
 */
#include "sim/headless_loop.h"

#include <poll.h>

#include <algorithm>

#include "platform/posix_calls.h"
#include "sim/line_reader.h"
#include "sim/posix_call.h"

namespace quellarn::sim {
namespace {

void print(std::ostream& answers, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) answers << line << '\n';
  answers.flush();
}

// The shorter of two poll time-outs, where -1 means none.
int sooner(int a, int b) {
  // A plain minimum would pick -1 and lose the real deadline.
  if (a < 0) return b;
  if (b < 0) return a;
  return std::min(a, b);
}

}  // namespace

void runHeadless(TerminalService& service, CommandInterpreter& interpreter, int commandFd, int stopFd,
                 std::ostream& answers) {
  LineReader commands(commandFd);
  // The answer of a wait command, printed once the wait is over; no command is taken meanwhile.
  struct HeldAnswer {
    SimTime due;
    std::vector<std::string> lines;
  };
  std::optional<HeldAnswer> held;
  for (;;) {
    const SimTime now = monotonicNow();
    if (held && now >= held->due) {
      print(answers, held->lines);
      held.reset();
    }
    while (!held) {
      const auto line = commands.nextLine();
      if (!line) break;
      CommandOutcome outcome = interpreter.execute(*line);
      if (outcome.wait) {
        held = HeldAnswer{now + *outcome.wait, std::move(outcome.lines)};
      } else {
        print(answers, outcome.lines);
      }
      if (outcome.quit) return;
    }
    // A held answer keeps the loop alive, so a wait at the very end still gets its answer.
    if (!held && commands.finished()) return;

    const int waitLeft = held ? static_cast<int>(std::max<SimTime::rep>(0, (held->due - now).count())) : -1;
    const bool takingCommands = !held && !commands.finished();
    // poll skips a negative descriptor; unread commands during a wait would otherwise wake it at
    // once, over and over.
    pollfd fds[] = {{service.fd(), POLLIN, 0}, {stopFd, POLLIN, 0}, {takingCommands ? commandFd : -1, POLLIN, 0}};
    if (retryOnEintr([&] { return ::poll(fds, 3, sooner(waitLeft, service.millisecondsToDeadline(now))); }) < 0) {
      throwErrno("poll");
    }
    if (fds[1].revents != 0) return;
    // poll may have slept, so now is out of date.
    const SimTime after = monotonicNow();
    if (fds[0].revents != 0) service.serveReadable(after);
    service.serveDeadline(after);
    if (fds[2].revents != 0) commands.readAvailable();
  }
}

}  // namespace quellarn::sim
