#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "sim/frame_log.h"
#include "sim/frame_splitter.h"
#include "sim/sim_time.h"
#include "sim/slave_state.h"

namespace quellarn::sim {

// Slave 1 on a byte stream: cuts requests out of what arrives, answers them and logs both ways.
class SiteEngine {
 public:
  static constexpr SimTime kDefaultSilence{50};
  explicit SiteEngine(SimTime silence = kDefaultSilence) : splitter_(silence) {}

  // Takes bytes from the line; returns the bytes to send back (replies of every request completed).
  std::vector<std::uint8_t> receive(std::span<const std::uint8_t> bytes, SimTime now);
  // After the silence: drops the bytes that make no request, and answers a request that waited behind
  // them; returns those replies.
  std::vector<std::uint8_t> expire(SimTime now);
  // When expire has work; none while no byte waits.
  std::optional<SimTime> deadline() const { return splitter_.deadline(); }

  // The next reply goes out with its CRC wrong, as a disturbed line would deliver it.
  void spoilNextReply() { spoilNextReply_ = true; }

  SlaveState& slave() { return slave_; }
  const SlaveState& slave() const { return slave_; }
  FrameLog& log() { return log_; }
  const FrameLog& log() const { return log_; }

 private:
  void handle(const StreamPiece& piece, SimTime now, std::vector<std::uint8_t>& replies);

  SlaveState slave_;
  FrameSplitter splitter_;
  FrameLog log_;
  bool spoilNextReply_ = false;
};

}  // namespace quellarn::sim
