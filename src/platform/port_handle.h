#pragma once
#include <cstdint>
#include <functional>
#include <span>

namespace quellarn {

// Told of bytes that a write has just put on an open port, on the window thread.
using SentTap = std::function<void(std::span<const std::uint8_t> bytes)>;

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

  // Each writes to the open port, if any, then tells `sent`, if given.
  void write(std::span<const std::uint8_t> bytes, const SentTap& sent = {}) {
    if (output_ == nullptr) return;
    output_->write(bytes);
    if (sent) sent(bytes);
  }
  void writeAhead(std::uint8_t byte, const SentTap& sent = {}) {
    if (output_ == nullptr) return;
    output_->writeAhead(byte);
    if (sent) sent(std::span(&byte, 1));
  }

 private:
  Output* output_ = nullptr;
};

}  // namespace quellarn
