#pragma once
#include <functional>
#include <utility>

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
// so the reply starts at its first character. It remembers nothing: the card latch is its only memory between runs.
class ResponseRecognizer {
 public:
  ResponseRecognizer(RecognizerControls controls, RecognizerHooks hooks)
      : controls_(controls), hooks_(std::move(hooks)) {}

  // One run, after every change of the log. Three independent tests, in this order: the latch release, the card
  // read trigger, the card capture; all of them see the latch as it was when the run began.
  void logChanged();

 private:
  RecognizerControls controls_;
  RecognizerHooks hooks_;
};

}  // namespace quellarn
