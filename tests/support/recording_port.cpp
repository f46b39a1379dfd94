/*
 * Copies each write into its own block, marked by the call it came through, and renders the blocks
 * as text on demand.
 */
#include "support/recording_port.h"

#include "support/hex_dump.h"

namespace quellarn {

void RecordingPort::write(std::span<const std::uint8_t> bytes) {
  // The span only borrows the caller's buffer.
  blocks_.push_back({false, {bytes.begin(), bytes.end()}});
}

void RecordingPort::writeAhead(std::uint8_t byte) { blocks_.push_back({true, {byte}}); }

std::vector<std::string> RecordingPort::hexBlocks() const {
  std::vector<std::string> out;
  for (const Block& block : blocks_) out.push_back((block.ahead ? "ahead " : "") + hexDump(block.bytes));
  return out;
}

}  // namespace quellarn
