#pragma once
#include <span>
#include <string_view>

namespace quellarn {

// The eight kinds of control the window is made of.
enum class ControlKind { Edit, Memo, Label, Button, CheckBox, ComboBox, GroupBox, Timer };

// Left, top, width and height in pixels, within the enclosing group box (or the form's client area).
struct Place {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// One control as the window is designed: the single source for the model and every view.
// Texts are UTF-8 here; the model converts them to its code page once when it builds.
struct ControlDescription {
  std::string_view name;
  ControlKind kind;
  std::string_view parent;  // the enclosing group box; empty for the form itself
  Place place;
  std::string_view text;    // design text (edits, memos, combo boxes: their own name) or caption
  bool visible = true;
  bool enabled = true;
  int fontHeight = -11;     // pixels; negative: the character's height, without the leading a positive one includes
  bool bold = false;
  bool verticalScrollBar = false;  // memos
  int maxHeight = 0;               // memos that fill their frame up to a limit; 0 when none
  int interval = 0;                // timers, in milliseconds
};

struct FormDescription {
  std::string_view name;
  std::string_view caption;
  Place place;  // the window's outer place and size on screen
  int fontHeight;
  std::span<const ControlDescription> controls;  // parents come before their children
};

}  // namespace quellarn
