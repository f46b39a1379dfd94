#pragma once
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "serial/port_handle.h"

namespace quellarn {

// An open port that keeps every call in order as one line of hex: "write 41 42", "ahead 0D".
class RecordingOutput final : public PortHandle::Output {
 public:
  void write(std::span<const std::uint8_t> bytes) override { calls_.push_back("write" + hex(bytes)); }
  void writeAhead(std::uint8_t byte) override { calls_.push_back("ahead" + hex(std::span(&byte, 1))); }

  const std::vector<std::string>& calls() const { return calls_; }

 private:
  static std::string hex(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (std::uint8_t byte : bytes) {
      char digits[4];
      std::snprintf(digits, sizeof digits, " %02X", byte);
      text += digits;
    }
    return text;
  }

  std::vector<std::string> calls_;
};

}  // namespace quellarn
