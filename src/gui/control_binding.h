#pragma once
#include <functional>

#include "platform/controls.h"

class QWidget;

namespace quellarn {

// Keeps `widget` showing the enabled and visible states of `control` and calls `showContent` on every other change
// of the model (and once now, so the widget starts out as the model is). Once the widget is gone it hears nothing.
// Nothing here writes the model: the view only repaints from the model's news.
void bindControl(TControl& control, QWidget& widget, std::function<void()> showContent);

}  // namespace quellarn
