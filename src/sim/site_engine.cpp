/*
 * Turns bytes from the line into reply bytes. Both entry points pass the splitter's pieces, in
 * order, to one handler that logs each piece and appends the reply, if there is one, so replies
 * leave in the order of their requests. Pieces with a bad CRC or cut short never reach the slave.
 */
#include "sim/site_engine.h"

#include "traffic/traffic_text.h"
#include "sim/slave_responder.h"

namespace quellarn::sim {

std::vector<std::uint8_t> SiteEngine::receive(std::span<const std::uint8_t> bytes, SimTime now) {
  std::vector<std::uint8_t> replies;
  for (const StreamPiece& piece : splitter_.push(bytes, now)) handle(piece, now, replies);
  return replies;
}

std::vector<std::uint8_t> SiteEngine::expire(SimTime now) {
  std::vector<std::uint8_t> replies;
  for (const StreamPiece& piece : splitter_.expire(now)) handle(piece, now, replies);
  return replies;
}

void SiteEngine::handle(const StreamPiece& piece, SimTime now, std::vector<std::uint8_t>& replies) {
  switch (piece.kind) {
    case StreamPiece::Kind::BadCrc:
      log_.add({now, Direction::Received, hexText(piece.bytes), "bad CRC, ignored"});
      return;
    case StreamPiece::Kind::Incomplete:
      log_.add({now, Direction::Received, hexText(piece.bytes), "incomplete frame, ignored"});
      return;
    case StreamPiece::Kind::Frame: {
      SlaveAnswer answer = answerRequest(slave_, piece.bytes);
      log_.add({now, Direction::Received, hexText(piece.bytes), std::move(answer.meaning)});
      // A request for another slave ends here with no reply, so a pending spoil stays set until a
      // reply really goes out.
      if (answer.reply.empty()) return;
      if (spoilNextReply_) {
        answer.reply.back() ^= 0xFF;
        answer.replyMeaning += ", CRC spoilt";
        spoilNextReply_ = false;
      }
      log_.add({now, Direction::Sent, hexText(answer.reply), std::move(answer.replyMeaning)});
      replies.insert(replies.end(), answer.reply.begin(), answer.reply.end());
      return;
    }
  }
}

}  // namespace quellarn::sim
