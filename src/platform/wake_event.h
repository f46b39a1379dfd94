#pragma once
#include <optional>

#include "platform/unique_fd.h"

namespace quellarn {

// A descriptor that another thread makes readable to end a poll() at once.
class WakeEvent {
 public:
  static std::optional<WakeEvent> create();

  int fd() const { return fd_.get(); }
  void signal();
  // Makes it unreadable again.
  void clear();

 private:
  explicit WakeEvent(UniqueFd fd) : fd_(std::move(fd)) {}

  UniqueFd fd_;
};

}  // namespace quellarn
