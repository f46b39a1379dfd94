#pragma once
#include "access/output_commands.h"
#include "access/poll_pause.h"
#include "platform/controls.h"

namespace quellarn {

// The fields the recognizer reads and writes.
struct RecognizerControls {
  TMemo& receiveLog;     // Memo1
  TEdit& cardLatch;      // Edit16, "0" or "1"
  TEdit& byteDigit;      // Edit17
  TEdit& registerDigit;  // Edit18
  TEdit& cardNumber;     // Edit15
};

// Recognises the poll reply and the card-number reply at fixed places of the receive log, which every send empties,
// so the reply starts at its first character. It remembers nothing: the card latch is its only memory between runs.
class ResponseRecognizer {
 public:
  ResponseRecognizer(RecognizerControls controls, PollPause& poller, OutputCommands& commands)
      : controls_(controls), poller_(poller), commands_(commands) {}

  // One run, after every change of the log. Three independent tests, in this order: the latch release, the card
  // read trigger, the card capture; all of them see the latch as it was when the run began.
  void logChanged();

 private:
  RecognizerControls controls_;
  PollPause& poller_;
  OutputCommands& commands_;
};

}  // namespace quellarn
