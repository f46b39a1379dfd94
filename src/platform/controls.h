#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/control_description.h"
#include "platform/event_loop.h"

namespace quellarn {

class EventDispatch;

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

// What a view is told after the model changed; views repaint and never write back from such a call.
enum class Property { Text, Caption, Items, ItemIndex, Checked, Enabled, Visible };

// A named control of the window. Texts are code page 1250.
class TControl : public TObject {
 public:
  using Observer = std::function<void(Property)>;

  explicit TControl(const ControlDescription& description);

  const ControlDescription& description() const { return description_; }
  std::string_view Name() const { return description_.name; }
  ControlKind kind() const { return description_.kind; }

  bool Enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void setVisible(bool visible);

  void observe(Observer observer) { observers_.push_back(std::move(observer)); }

 protected:
  void changed(Property property);

 private:
  const ControlDescription& description_;
  bool enabled_;
  bool visible_;
  std::vector<Observer> observers_;
};

// Edits and memos: a text whose every change runs OnChange, nested inside the write.
class TTextControl : public TControl {
 public:
  explicit TTextControl(const ControlDescription& description);

  const std::string& Text() const { return text_; }
  // How often the text has been replaced. Appends leave it as it is: a view that has shown the first n characters
  // and sees the same count has only the rest to add.
  std::uint64_t replacements() const { return replacements_; }
  // At most the first n-1 characters, as a read into a buffer of n bytes gives them.
  std::string TextBounded(std::size_t n) const;

  // Replaces the text and runs OnChange, but only when the text differs.
  void setText(std::string text);
  // Adds at the insertion point, which stays at the end, and runs OnChange every time. Costs the piece's length, not
  // the text's: the receive log grows by a few characters a byte for as long as nothing empties it.
  void append(std::string_view piece);

  TNotifyEvent OnChange;

 private:
  void fireChange();
  std::string text_;
  std::uint64_t replacements_ = 0;
};

class TEdit final : public TTextControl {
 public:
  static constexpr ControlKind kKind = ControlKind::Edit;
  using TTextControl::TTextControl;

  // The operator typed `key`: OnKeyPress sees it before it reaches the text.
  void keyPress(char key);

  TKeyPressEvent OnKeyPress;
};

// Lines are separated by CR LF.
class TMemo final : public TTextControl {
 public:
  static constexpr ControlKind kKind = ControlKind::Memo;
  using TTextControl::TTextControl;
};

class TLabel final : public TControl {
 public:
  static constexpr ControlKind kKind = ControlKind::Label;
  explicit TLabel(const ControlDescription& description);
  const std::string& Caption() const { return caption_; }
  void setCaption(std::string caption);

 private:
  std::string caption_;
};

class TButton final : public TControl {
 public:
  static constexpr ControlKind kKind = ControlKind::Button;
  explicit TButton(const ControlDescription& description);
  const std::string& Caption() const { return caption_; }
  void setCaption(std::string caption);
  // Runs OnClick at once, also when the button is invisible or disabled.
  void Click();

  TNotifyEvent OnClick;

 private:
  std::string caption_;
};

class TCheckBox final : public TControl {
 public:
  static constexpr ControlKind kKind = ControlKind::CheckBox;
  explicit TCheckBox(const ControlDescription& description);
  const std::string& Caption() const { return caption_; }
  bool Checked() const { return checked_; }
  void setChecked(bool checked);

 private:
  std::string caption_;
  bool checked_ = false;
};

// A drop-down list with an editable text part.
class TComboBox final : public TControl {
 public:
  static constexpr ControlKind kKind = ControlKind::ComboBox;
  explicit TComboBox(const ControlDescription& description);

  const std::vector<std::string>& Items() const { return items_; }
  void addItem(std::string item);
  int ItemIndex() const { return itemIndex_; }
  // Selects that item and takes its text; -1 selects nothing.
  void setItemIndex(int index);

  const std::string& Text() const { return text_; }
  std::string TextBounded(std::size_t n) const;
  // The operator typed: the text changes and nothing stays selected unless it is an item's text.
  void setText(std::string text);

 private:
  std::vector<std::string> items_;
  int itemIndex_ = -1;
  std::string text_;
};

class TGroupBox final : public TControl {
 public:
  static constexpr ControlKind kKind = ControlKind::GroupBox;
  explicit TGroupBox(const ControlDescription& description);
  const std::string& Caption() const { return caption_; }

 private:
  std::string caption_;
};

// Ticks on the window thread while enabled. Switching on a running timer, or off a stopped one, changes nothing.
class TTimer final : public TControl {
 public:
  static constexpr ControlKind kKind = ControlKind::Timer;
  explicit TTimer(const ControlDescription& description);
  ~TTimer() override;
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  // Connects the timer to the window thread; a timer enabled by design starts running here.
  void attach(EventLoop& loop, EventDispatch& dispatch);
  // Stops for good (the window is going away).
  void detach();

  int Interval() const { return interval_; }
  // Hides the plain enabled state: for a timer it also starts and stops the ticks.
  void setEnabled(bool enabled);

  TNotifyEvent OnTimer;

 private:
  void start();
  void stop();

  int interval_;
  EventLoop* loop_ = nullptr;
  EventDispatch* dispatch_ = nullptr;
  bool running_ = false;
  EventLoop::TimerId id_ = 0;
};

}  // namespace quellarn
