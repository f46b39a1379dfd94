#pragma once
#include <optional>
#include <string>

namespace quellarn::sim {

// Splits what a descriptor delivers into lines (LF or CR LF), without blocking: call readAvailable
// when poll says the descriptor is readable, then take the complete lines.
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}

  // One read. Throws std::system_error.
  void readAvailable();
  std::optional<std::string> nextLine();
  // The descriptor has ended and every line has been taken (a last line without LF counts).
  bool finished() const { return ended_ && pending_.empty(); }

 private:
  int fd_;
  bool ended_ = false;
  std::string pending_;
};

}  // namespace quellarn::sim
