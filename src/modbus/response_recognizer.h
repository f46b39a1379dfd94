#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "modbus/request_frame.h"
#include "platform/controls.h"

namespace quellarn {

// The fields the recognizer reads and writes.
struct RecognizerControls {
  TMemo& receiveLog;
  TEdit& cardLatch;  // "0" or "1"
  TEdit& byteDigit;
  TEdit& registerDigit;
  TEdit& cardNumber;
};

// What a recognised reply sets off in the access-control loop.
struct RecognizerHooks {
  // Holds the poller back, so that what is loaded next stays in the request fields until it has been sent.
  std::function<void()> pausePoller;
  // Loads the card-number read into the request fields.
  std::function<void()> loadCardRead;
};

// Recognises the poll reply and the card-number reply at fixed places of the receive log, which every send empties,
// so the reply starts at its first character.
//
// Its rules run after every change of the log, as the reply comes in byte by byte, but what they do is held back
// until the reply is whole and has been checked: slave 1, the register read that was asked, a right CRC. A reply that
// fails the check, or never comes whole, does nothing but show its digits; one that passes does what its runs would
// have done, in their order. Between replies the card latch is its only memory.
class ResponseRecognizer {
 public:
  ResponseRecognizer(RecognizerControls controls, RecognizerHooks hooks)
      : controls_(controls), hooks_(std::move(hooks)) {}

  // The request a send has just put on the line: the reply to it is the one that may act.
  void requestSent(const RequestBytes& request) { asked_ = request; }

  // One run, after every change of the log. Three independent rules, in this order: the latch release, the card
  // read trigger, the card capture; all of them see the latch as it was when the run began.
  void logChanged();

 private:
  enum class Step { ReleaseLatch, ReadCard, ShowCardNumber, LatchCard };
  struct Action {
    Step step;
    std::string cardNumber;  // for ShowCardNumber
  };

  // The latch as the run would have found it had the actions held back been done.
  bool latchOpen() const;
  void carryOut();

  RecognizerControls controls_;
  RecognizerHooks hooks_;
  std::optional<RequestBytes> asked_;
  // What the runs of the reply coming in have found to do, in order.
  std::vector<Action> heldBack_;
};

}  // namespace quellarn
