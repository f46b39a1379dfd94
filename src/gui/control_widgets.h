#pragma once
#include <QFont>
#include <QRect>

#include "window/main_window.h"

class QWidget;

namespace quellarn {

// The widget that shows `control` inside `parent`, bound to the model both ways, at its described place and in its
// font (labels and check boxes wider where their text needs it); named after the control. Timers are not shown:
// nullptr.
QWidget* createControlWidget(TForm1& form, TControl& control, QWidget* parent);

// The described place within the parent; a memo that fills its frame stops at its height limit.
QRect placeOf(const ControlDescription& description);

// A sans-serif face with the Czech letters, at the described character height in pixels.
QFont fontOf(int fontHeight, bool bold = false);

}  // namespace quellarn
