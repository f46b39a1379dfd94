// A null-modem cable between two serial ports of a Wine prefix, made of two pseudo-terminals:
//   pty_cable LINK-A LINK-B -- COMMAND [ARGUMENT...]
// links LINK-A and LINK-B (such as $WINEPREFIX/dosdevices/com5 and com6) to the two terminals, carries every byte
// written to one of them to the other, runs COMMAND, and ends with its exit status once it has ended.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Terminal {
  int master = -1;
  // Held open, so that the line does not hang up while the program on it closes and opens its end.
  int slave = -1;
};

bool openTerminal(Terminal& terminal, const std::filesystem::path& link) {
  char name[256];
  if (::openpty(&terminal.master, &terminal.slave, name, nullptr, nullptr) != 0) return false;
  termios raw{};
  ::tcgetattr(terminal.slave, &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(terminal.slave, TCSANOW, &raw);
  ::fcntl(terminal.master, F_SETFL, O_NONBLOCK);
  std::error_code error;
  std::filesystem::remove(link, error);
  std::filesystem::create_symlink(name, link, error);
  return !error;
}

// Moves what one end has sent to the other; false when it has nothing.
bool carry(int from, int to) {
  char buffer[256];
  const ssize_t count = ::read(from, buffer, sizeof buffer);
  if (count <= 0) return false;
  for (ssize_t done = 0; done < count;) {
    const ssize_t written = ::write(to, buffer + done, static_cast<std::size_t>(count - done));
    if (written < 0 && errno != EAGAIN && errno != EINTR) return false;
    if (written > 0) done += written;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 5 || std::string(argv[3]) != "--") {
    std::fprintf(stderr, "usage: pty_cable LINK-A LINK-B -- COMMAND [ARGUMENT...]\n");
    return 2;
  }
  Terminal a;
  Terminal b;
  if (!openTerminal(a, argv[1]) || !openTerminal(b, argv[2])) {
    std::perror("pty_cable: cannot lay the cable");
    return 2;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(a.master);
    ::close(b.master);
    ::execvp(argv[4], argv + 4);
    std::perror("pty_cable: cannot run the command");
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    pollfd ends[] = {{a.master, POLLIN, 0}, {b.master, POLLIN, 0}};
    if (::poll(ends, 2, 50) <= 0) continue;
    if (ends[0].revents & POLLIN) carry(a.master, b.master);
    if (ends[1].revents & POLLIN) carry(b.master, a.master);
  }
  std::error_code ignored;
  std::filesystem::remove(argv[1], ignored);
  std::filesystem::remove(argv[2], ignored);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
