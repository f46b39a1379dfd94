#pragma once
#include "platform/unique_fd.h"

namespace quellarn::sim {

// Turns SIGINT, SIGTERM and SIGHUP into a readable descriptor, so that an event loop that polls
// it can end cleanly (and remove its device link). One instance per process.
class SignalPipe {
 public:
  // Throws std::system_error.
  SignalPipe();
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;
  ~SignalPipe();

  int readFd() const { return read_.get(); }

 private:
  UniqueFd read_;
  UniqueFd write_;
};

}  // namespace quellarn::sim
