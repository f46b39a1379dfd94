#pragma once

namespace quellarn {

// The poller's counted pause as the window thread sees it: every step that loads a command pauses first, every send
// resumes, so a loaded command stays in the request fields until it has been sent.
class PollPause {
 public:
  virtual ~PollPause() = default;
  virtual void pause() = 0;
  // Takes one from the count unless it is 0; a resume at 0 is lost.
  virtual void resume() = 0;
};

}  // namespace quellarn
