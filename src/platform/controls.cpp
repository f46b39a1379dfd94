/*
 * Holds the state of the window's controls and reports its changes. A setter stores the new value
 * first, then calls the observers, and text controls run OnChange last, all nested in the caller's
 * call, so views and handlers see the new state. A timer ticks only between attach and detach; its
 * ticks run through EventDispatch, which shows an error from the handler in a message box.
 */
#include "platform/controls.h"

#include "platform/cp1250.h"
#include "platform/event_dispatch.h"

namespace quellarn {

// The description is kept by reference, so it must outlive the control.
TControl::TControl(const ControlDescription& description)
    : description_(description), enabled_(description.enabled), visible_(description.visible) {}

void TControl::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  changed(Property::Enabled);
}

void TControl::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  changed(Property::Visible);
}

void TControl::changed(Property property) {
  // An observer must not call observe() on the same control from here: a growing vector would
  // invalidate this loop.
  for (const Observer& observer : observers_) observer(property);
}

TTextControl::TTextControl(const ControlDescription& description)
    : TControl(description), text_(cp1250(description.text)) {}

// n counts a buffer's closing zero: 5 gives up to four characters, 1 gives none. The test for 0
// keeps n - 1 from wrapping round and returning the whole text.
std::string TTextControl::TextBounded(std::size_t n) const { return text_.substr(0, n == 0 ? 0 : n - 1); }

void TTextControl::setText(std::string text) {
  // Equal text ends here, which also ends the nesting when an OnChange handler writes the same
  // text back.
  if (text == text_) return;
  text_ = std::move(text);
  ++replacements_;
  changed(Property::Text);
  fireChange();
}

void TTextControl::append(std::string_view piece) {
  text_.append(piece);
  changed(Property::Text);
  fireChange();
}

void TTextControl::fireChange() {
  if (OnChange) OnChange(this);
}

void TEdit::keyPress(char key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

TLabel::TLabel(const ControlDescription& description)
    : TControl(description), caption_(cp1250(description.text)) {}

void TLabel::setCaption(std::string caption) {
  caption_ = std::move(caption);
  changed(Property::Caption);
}

TButton::TButton(const ControlDescription& description)
    : TControl(description), caption_(cp1250(description.text)) {}

void TButton::setCaption(std::string caption) {
  caption_ = std::move(caption);
  changed(Property::Caption);
}

void TButton::Click() {
  if (OnClick) OnClick(this);
}

TCheckBox::TCheckBox(const ControlDescription& description)
    : TControl(description), caption_(cp1250(description.text)) {}

void TCheckBox::setChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  changed(Property::Checked);
}

TComboBox::TComboBox(const ControlDescription& description)
    : TControl(description), text_(cp1250(description.text)) {}

void TComboBox::addItem(std::string item) {
  items_.push_back(std::move(item));
  changed(Property::Items);
}

void TComboBox::setItemIndex(int index) {
  // An index outside the list, such as 3 with three items, clears the selection but leaves the
  // text alone, so only ItemIndex is reported.
  if (index < 0 || index >= static_cast<int>(items_.size())) {
    itemIndex_ = -1;
  } else {
    itemIndex_ = index;
    text_ = items_[static_cast<std::size_t>(index)];
    changed(Property::Text);
  }
  changed(Property::ItemIndex);
}

std::string TComboBox::TextBounded(std::size_t n) const { return text_.substr(0, n == 0 ? 0 : n - 1); }

void TComboBox::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  int match = -1;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // With duplicate items the last match is the one selected.
    if (items_[i] == text_) match = static_cast<int>(i);
  }
  itemIndex_ = match;
  changed(Property::Text);
  changed(Property::ItemIndex);
}

TGroupBox::TGroupBox(const ControlDescription& description)
    : TControl(description), caption_(cp1250(description.text)) {}

TTimer::TTimer(const ControlDescription& description)
    : TControl(description), interval_(description.interval) {}

// The loop's callback holds this object, so the tick must stop first; a timer still running needs
// its loop alive here.
TTimer::~TTimer() { detach(); }

void TTimer::attach(EventLoop& loop, EventDispatch& dispatch) {
  loop_ = &loop;
  dispatch_ = &dispatch;
  if (Enabled()) start();
}

void TTimer::detach() {
  stop();
  // Without a loop, start() does nothing, so enabling the timer later only sets the flag.
  loop_ = nullptr;
}

// Not virtual: called through a TControl reference, the base version would change the flag and
// leave the ticks as they are.
void TTimer::setEnabled(bool enabled) {
  if (enabled == Enabled()) return;
  TControl::setEnabled(enabled);
  if (enabled) {
    start();
  } else {
    stop();
  }
}

void TTimer::start() {
  // running_ keeps one control from starting two loop timers; id_ has a meaning only while it is
  // true.
  if (loop_ == nullptr || running_) return;
  running_ = true;
  id_ = loop_->startTimer(std::chrono::milliseconds(interval_), [this] {
    dispatch_->run([this] {
      if (OnTimer) OnTimer(this);
    });
  });
}

void TTimer::stop() {
  if (!running_) return;
  running_ = false;
  loop_->stopTimer(id_);
}

}  // namespace quellarn
