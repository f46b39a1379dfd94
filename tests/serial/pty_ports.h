#pragma once
// Serial ports for the window's tests: pseudo-terminals standing for some COM numbers, nothing behind the others.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <termios.h>

#include <map>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/cp1250.h"
#include "platform/pty_fixture.h"
#include "platform/system_serial_ports.h"

namespace quellarn::testing {

// COM1, COM3, COM5 and COM12 are pseudo-terminals, mapped as the settings file's ports would map them; every other
// number up to 98 names a device that is not there, so the machine's own serial ports never take part.
class PtyPorts {
 public:
  static constexpr int kMappedNumbers[] = {1, 3, 5, 12};

  PtyPorts() : ports_(portMap(), optionsWithLocksIn(locks_)) {}

  PseudoTerminal& com(int number) { return lines_.at(number); }
  SerialPorts& ports() { return ports_; }
  // The device that stands behind the numbers that are no pseudo-terminal.
  std::string absentDevice() const { return (locks_.path() / "absent").string(); }

 private:
  PortMap portMap() {
    std::map<int, std::string> paths;
    for (int number = 1; number <= 98; ++number) paths[number] = absentDevice();
    for (const int number : kMappedNumbers) paths[number] = lines_[number].devicePath();
    return PortMap(paths);
  }

  TempDir locks_;
  std::map<int, PseudoTerminal> lines_;
  SystemSerialPorts ports_;
};

// Another program holding a port the way serial programs do: an exclusive flock on the device.
class HeldByAnotherProgram {
 public:
  explicit HeldByAnotherProgram(const std::string& devicePath)
      : fd_(::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
    EXPECT_TRUE(fd_) << "cannot open " << devicePath;
    EXPECT_EQ(::flock(fd_.get(), LOCK_EX | LOCK_NB), 0);
  }

 private:
  UniqueFd fd_;
};

inline termios attributesOf(int fd) {
  termios attributes{};
  EXPECT_EQ(::tcgetattr(fd, &attributes), 0);
  return attributes;
}

inline void setSpeed(int fd, speed_t speed) {
  termios attributes = attributesOf(fd);
  ::cfsetispeed(&attributes, speed);
  ::cfsetospeed(&attributes, speed);
  EXPECT_EQ(::tcsetattr(fd, TCSANOW, &attributes), 0);
}

// Every piece appended to a text control, in UTF-8; an emptying starts the record afresh.
class AppendedPieces {
 public:
  explicit AppendedPieces(TTextControl& control) : control_(control), seen_(control.Text()) {
    control.observe([this](Property property) {
      if (property != Property::Text) return;
      const std::string& text = control_.Text();
      if (!text.starts_with(seen_)) {
        seen_.clear();
        pieces_.clear();
      }
      if (text.size() > seen_.size()) pieces_.push_back(utf8FromCp1250(text.substr(seen_.size())));
      seen_ = text;
    });
  }

  const std::vector<std::string>& pieces() const { return pieces_; }

 private:
  TTextControl& control_;
  std::string seen_;
  std::vector<std::string> pieces_;
};

}  // namespace quellarn::testing
