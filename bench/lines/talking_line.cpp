// A line that talks without being asked, as the simulator never does: a pseudo-terminal whose device is linked at
// argv[1]; after a line on stdin, one byte every 10 ms for argv[2] seconds. Drains what the program sends, and
// prints what it sent, what a full line refused and what it received.
#include <fcntl.h>
#include <pty.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  int master = -1;
  int slave = -1;
  char name[128] = {};
  if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
    std::perror("openpty");
    return 1;
  }
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  unlink(argv[1]);
  if (symlink(name, argv[1]) != 0) {
    std::perror("symlink");
    return 1;
  }
  std::printf("ready %s\n", name);
  std::fflush(stdout);
  std::string go;
  std::getline(std::cin, go);

  const long count = std::atol(argv[2]) * 100;
  long sent = 0, refused = 0, received = 0;
  unsigned char value = 0;
  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  for (long i = 0; i < count; ++i) {
    if (write(master, &value, 1) == 1) {
      ++sent;
      ++value;
    } else {
      ++refused;
    }
    unsigned char drained[256];
    for (ssize_t n; (n = read(master, drained, sizeof drained)) > 0;) received += n;
    next.tv_nsec += 10'000'000;
    if (next.tv_nsec >= 1'000'000'000) {
      next.tv_nsec -= 1'000'000'000;
      ++next.tv_sec;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) {
    }
  }
  std::printf("sent %ld refused %ld received %ld\n", sent, refused, received);
  unlink(argv[1]);
  close(slave);
  return 0;
}
