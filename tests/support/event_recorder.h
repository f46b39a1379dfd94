#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls.h"

namespace quellarn {

// Logs the events of chosen controls in the order they fire, each nested event indented under the one it fired in:
// {"Edit11=0000", "  Edit10=00"}. The controls' own handlers still run inside; they get them back when this goes,
// so it must not outlive the window.
class EventRecorder {
 public:
  EventRecorder() = default;
  ~EventRecorder();
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  // OnChange, logged as "Name=text" with the text the handler sees.
  void watch(TTextControl& control);
  // OnClick and OnTimer, logged as the name.
  void watch(TButton& button);
  void watch(TTimer& timer);

  const std::vector<std::string>& log() const { return log_; }
  // The log so far, which then starts afresh.
  std::vector<std::string> take() { return std::exchange(log_, {}); }

 private:
  void wrap(TNotifyEvent& event, std::function<std::string()> describe);

  std::vector<std::string> log_;
  int depth_ = 0;
  std::vector<std::pair<TNotifyEvent*, TNotifyEvent>> originals_;
};

}  // namespace quellarn
