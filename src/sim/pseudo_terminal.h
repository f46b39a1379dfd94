#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/unique_fd.h"

namespace quellarn::sim {

// A pseudo-terminal pair in raw mode. The simulator serves the master side; a Modbus master opens
// the slave device as its serial port.
class PseudoTerminal {
 public:
  // Throws std::system_error.
  static PseudoTerminal open();

  int masterFd() const { return master_.get(); }
  const std::string& slavePath() const { return slavePath_; }

  // What has arrived from the slave side; empty when nothing waits.
  std::vector<std::uint8_t> readAvailable();
  // Bytes that do not fit into the line's buffer (nobody reading the device) are dropped.
  void write(std::span<const std::uint8_t> bytes);

 private:
  PseudoTerminal(UniqueFd master, UniqueFd slave, std::string slavePath);

  UniqueFd master_;
  // Held open so that the line keeps its raw settings and the master side never sees a hang-up
  // while the device is closed between two clients.
  UniqueFd slave_;
  std::string slavePath_;
};

}  // namespace quellarn::sim
