#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "sim/sim_time.h"

namespace quellarn::sim {

// One piece cut from the received byte stream.
struct StreamPiece {
  enum class Kind {
    Frame,       // a request whose CRC holds
    BadCrc,      // long enough for a request of its function, but no CRC holds
    Incomplete,  // too short for any request of its function
  };
  Kind kind;
  std::vector<std::uint8_t> bytes;
};

// The lengths, ascending, that a request starting with these bytes can have: the master's own
// eleven bytes (nine request bytes and the CRC, for every function) and the standard RTU length.
// Function 15 and 16 frames need their byte count (offset 6) for the standard length.
std::vector<std::size_t> requestLengths(std::span<const std::uint8_t> start);

// Cuts requests out of a byte stream. RTU has no frame markers, so each known length is tried against
// the CRC; bytes that make no request go when a later request is found after them or after `silence`
// without a new byte.
class FrameSplitter {
 public:
  explicit FrameSplitter(SimTime silence) : silence_(silence) {}

  std::vector<StreamPiece> push(std::span<const std::uint8_t> bytes, SimTime now);
  // Once `silence` has passed since the last byte: drops what makes no request, and cuts any complete
  // request behind it.
  std::vector<StreamPiece> expire(SimTime now);
  // When expire has something to do; none while nothing waits.
  std::optional<SimTime> deadline() const;

 private:
  void cut(std::vector<StreamPiece>& pieces);
  void take(std::vector<StreamPiece>& pieces, StreamPiece::Kind kind, std::size_t count);

  SimTime silence_;
  SimTime lastByte_{0};
  std::vector<std::uint8_t> pending_;
};

}  // namespace quellarn::sim
