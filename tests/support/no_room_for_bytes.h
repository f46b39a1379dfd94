#pragma once
#include <memory>

namespace quellarn::testing {

// While it lives, a file takes no byte: a write fails as on a full disk, but with EFBIG ("File too large"). Only
// where the system lets a process limit the size of its files (POSIX); elsewhere possible() says no.
class NoRoomForBytes {
 public:
  static bool possible();

  NoRoomForBytes();
  ~NoRoomForBytes();
  NoRoomForBytes(const NoRoomForBytes&) = delete;
  NoRoomForBytes& operator=(const NoRoomForBytes&) = delete;

 private:
  struct Before;
  std::unique_ptr<Before> before_;
};

}  // namespace quellarn::testing
