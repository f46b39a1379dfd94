#include "sim/frame_splitter.h"

#include <algorithm>

#include "sim/frame_crc.h"

namespace quellarn::sim {
namespace {

constexpr std::size_t kMasterRequestLength = 11;
constexpr std::size_t kShortRequestLength = 8;
constexpr std::size_t kByteCountOffset = 6;
// Function 15 or 16 with 255 data bytes.
constexpr std::size_t kLongestRequest = 9 + 255;

bool hasShortStandardForm(std::uint8_t function) { return function >= 1 && function <= 6; }
bool hasByteCount(std::uint8_t function) { return function == 15 || function == 16; }

// The offset-0 request may still complete once more bytes arrive.
bool mayStillComplete(std::span<const std::uint8_t> bytes) {
  if (bytes.size() <= kByteCountOffset) return true;
  return bytes.size() < requestLengths(bytes).back();
}

std::optional<std::size_t> completeRequestAt(std::span<const std::uint8_t> bytes) {
  for (std::size_t length : requestLengths(bytes)) {
    if (length <= bytes.size() && endsWithValidCrc(bytes.first(length))) return length;
  }
  return std::nullopt;
}

// Where the first complete request starts, past the bytes in front that cannot become one.
std::optional<std::size_t> firstRequestBehindStart(std::span<const std::uint8_t> bytes) {
  for (std::size_t offset = 1; offset < bytes.size(); ++offset) {
    if (completeRequestAt(bytes.subspan(offset))) return offset;
  }
  return std::nullopt;
}

// Bytes that reach a request length of their function failed its CRC; shorter ones never were a request.
StreamPiece::Kind rejectionOf(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= requestLengths(bytes).front() ? StreamPiece::Kind::BadCrc : StreamPiece::Kind::Incomplete;
}

}  // namespace

std::vector<std::size_t> requestLengths(std::span<const std::uint8_t> start) {
  std::vector<std::size_t> lengths{kMasterRequestLength};
  if (start.size() < 2) return lengths;
  const std::uint8_t function = start[1];
  if (hasShortStandardForm(function)) lengths.push_back(kShortRequestLength);
  if (hasByteCount(function) && start.size() > kByteCountOffset) lengths.push_back(9 + start[kByteCountOffset]);
  std::sort(lengths.begin(), lengths.end());
  lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
  return lengths;
}

std::vector<StreamPiece> FrameSplitter::push(std::span<const std::uint8_t> bytes, SimTime now) {
  std::vector<StreamPiece> pieces = expire(now);
  if (bytes.empty()) return pieces;
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
  lastByte_ = now;
  cut(pieces);
  return pieces;
}

std::vector<StreamPiece> FrameSplitter::expire(SimTime now) {
  std::vector<StreamPiece> pieces;
  if (pending_.empty() || now - lastByte_ < silence_) return pieces;
  // The request in front gets no more bytes; one that lies complete behind it is still taken.
  while (!pending_.empty()) {
    const auto next = firstRequestBehindStart(pending_);
    const std::size_t count = next.value_or(pending_.size());
    take(pieces, rejectionOf(std::span(pending_).first(count)), count);
    cut(pieces);
  }
  return pieces;
}

std::optional<SimTime> FrameSplitter::deadline() const {
  if (pending_.empty()) return std::nullopt;
  return lastByte_ + silence_;
}

void FrameSplitter::cut(std::vector<StreamPiece>& pieces) {
  while (!pending_.empty()) {
    const std::span<const std::uint8_t> bytes(pending_);
    if (const auto length = completeRequestAt(bytes)) {
      take(pieces, StreamPiece::Kind::Frame, *length);
      continue;
    }
    if (mayStillComplete(bytes)) return;
    if (const auto next = firstRequestBehindStart(bytes)) {
      take(pieces, rejectionOf(bytes.first(*next)), *next);
      continue;
    }
    // A request may still be arriving behind the garbage: keep room for the longest one.
    if (pending_.size() > kLongestRequest) take(pieces, StreamPiece::Kind::BadCrc, pending_.size() - kLongestRequest);
    return;
  }
}

void FrameSplitter::take(std::vector<StreamPiece>& pieces, StreamPiece::Kind kind, std::size_t count) {
  const auto end = pending_.begin() + static_cast<std::ptrdiff_t>(count);
  pieces.push_back(StreamPiece{kind, std::vector<std::uint8_t>(pending_.begin(), end)});
  pending_.erase(pending_.begin(), end);
}

}  // namespace quellarn::sim
