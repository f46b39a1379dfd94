#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"

namespace quellarn::sim::testing {

// quellarn-sim --headless on a pseudo-terminal of its own, driven through its stdin.
class RunningSimulator {
 public:
  static constexpr std::chrono::milliseconds kAnswerTimeout{5000};

  RunningSimulator(const std::filesystem::path& directory, const std::vector<std::string>& extraOptions = {});

  const std::string& device() const { return device_; }
  // The lines answering one command, its "ok ..." or "error: ..." line last.
  std::vector<std::string> command(const std::string& line);
  // Its exit status after "quit".
  int quit();

  ChildProcess& process() { return process_; }

 private:
  ChildProcess process_;
  std::string device_;
};

}  // namespace quellarn::sim::testing
