#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "platform/serial_device.h"

namespace quellarn::testing {

// The base of a line a test makes up, with no driver behind it: the line stays quiet after every byte, nothing
// happens to the device on its own, and a character takes its time at 9600 baud. The test scripts the rest.
class LineDouble : public SerialDevice {
 public:
  bool staysQuiet(std::chrono::microseconds) override { return true; }
  std::vector<DeviceChange> takeChanges() override { return {}; }
  std::chrono::microseconds characterTime() const override { return std::chrono::microseconds(1042); }
  std::string path() const override { return "line"; }
};

}  // namespace quellarn::testing
