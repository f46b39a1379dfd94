/*
 * Slips a recording handler around each watched event: wrap() saves the control's own handler and
 * logs the event before running it, so an outer event stands above the ones it sets off. The
 * destructor puts the saved handlers back.
 */
#include "support/event_recorder.h"

namespace quellarn {

EventRecorder::~EventRecorder() {
  for (auto& [event, original] : originals_) *event = std::move(original);
}

void EventRecorder::watch(TTextControl& control) {
  wrap(control.OnChange, [&control] { return std::string(control.Name()) + "=" + control.Text(); });
}

void EventRecorder::watch(TButton& button) {
  wrap(button.OnClick, [&button] { return std::string(button.Name()); });
}

void EventRecorder::watch(TTimer& timer) {
  wrap(timer.OnTimer, [&timer] { return std::string(timer.Name()); });
}

void EventRecorder::wrap(TNotifyEvent& event, std::function<std::string()> describe) {
  originals_.emplace_back(&event, event);
  event = [this, original = event, describe = std::move(describe)](TObject* sender) {
    log_.push_back(std::string(2 * static_cast<std::size_t>(depth_), ' ') + describe());
    // Its destructor takes the indent back even when the handler throws.
    struct Nested {
      int& depth;
      explicit Nested(int& d) : depth(++d) {}
      ~Nested() { --depth; }
    } nested{depth_};
    if (original) original(sender);
  };
}

}  // namespace quellarn
