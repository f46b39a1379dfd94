#pragma once
#include <cstdint>
#include <span>

namespace quellarn {

// The one open serial port, or none. A write while it is none sends nothing and reports nothing.
class PortHandle {
 public:
  // What an open port offers to the writers on the window thread.
  class Output {
   public:
    virtual ~Output() = default;
    virtual void write(std::span<const std::uint8_t> bytes) = 0;
    // One byte ahead of whatever still waits in the output buffer.
    virtual void writeAhead(std::uint8_t byte) = 0;
  };

  bool isOpen() const { return output_ != nullptr; }
  void attach(Output* output) { output_ = output; }
  void detach() { output_ = nullptr; }

  void write(std::span<const std::uint8_t> bytes) {
    if (output_ != nullptr) output_->write(bytes);
  }
  void writeAhead(std::uint8_t byte) {
    if (output_ != nullptr) output_->writeAhead(byte);
  }

 private:
  Output* output_ = nullptr;
};

}  // namespace quellarn
