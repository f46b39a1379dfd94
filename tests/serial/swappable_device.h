#pragma once
// A serial device that can be pulled and brought back under the same name, for the tests of a vanishing device.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/pty_fixture.h"
#include "platform/system_serial_ports.h"

namespace quellarn::testing {

// COM1 is a link, as a udev name is, to whichever pseudo-terminal stands for the device now.
class SwappableDevice {
 public:
  SwappableDevice() { pointLinkAt(*device_); }

  PseudoTerminal& device() { return *device_; }
  SerialPorts& ports() { return ports_; }
  // The name the device is opened by, as the system's device path of COM1.
  std::string linkPath() const { return link_.string(); }

  // A new device appears under the same name. The old one stays allocated, so the new one gets a path of its own.
  void replace() {
    gone_ = std::move(device_);
    device_ = std::make_unique<PseudoTerminal>();
    pointLinkAt(*device_);
  }

 private:
  static SerialOptions options(const TempDir& locks) {
    SerialOptions options = optionsWithLocksIn(locks);
    options.reopenInterval = std::chrono::milliseconds(100);
    return options;
  }
  void pointLinkAt(const PseudoTerminal& device) {
    const std::filesystem::path next = links_.path() / "com1.next";
    std::filesystem::create_symlink(device.devicePath(), next);
    std::filesystem::rename(next, link_);
  }

  TempDir links_;
  TempDir locks_;
  std::filesystem::path link_ = links_.path() / "com1";
  std::unique_ptr<PseudoTerminal> device_ = std::make_unique<PseudoTerminal>();
  std::unique_ptr<PseudoTerminal> gone_;
  SystemSerialPorts ports_{PortMap({{1, link_.string()}}), options(locks_)};
};

}  // namespace quellarn::testing
