#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/port_handle.h"

namespace quellarn {

// A line that keeps every write as a block of its own, so a test sees how the bytes were handed over, not only which.
class RecordingPort final : public PortHandle::Output {
 public:
  struct Block {
    bool ahead;  // sent by writeAhead, ahead of the output buffer
    std::vector<std::uint8_t> bytes;
  };

  void write(std::span<const std::uint8_t> bytes) override;
  void writeAhead(std::uint8_t byte) override;

  const std::vector<Block>& blocks() const { return blocks_; }
  // Every block as hexDump() gives it; a byte sent ahead reads "ahead 41".
  std::vector<std::string> hexBlocks() const;
  void clear() { blocks_.clear(); }

 private:
  std::vector<Block> blocks_;
};

}  // namespace quellarn
