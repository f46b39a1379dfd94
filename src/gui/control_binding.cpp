/*
 * Copies a control's state to its widget once, then registers an observer that repeats this on
 * changes.
 */
#include "gui/control_binding.h"

#include <QPointer>
#include <QWidget>

namespace quellarn {

void bindControl(TControl& control, QWidget& widget, std::function<void()> showContent) {
  widget.setEnabled(control.Enabled());
  widget.setVisible(control.Visible());
  showContent();
  control.observe([&control, view = QPointer<QWidget>(&widget), showContent = std::move(showContent)](Property changed) {
    // The observer can outlive the widget, and showContent may hold a bare pointer to it.
    if (view.isNull()) return;
    switch (changed) {
      case Property::Enabled:
        view->setEnabled(control.Enabled());
        return;
      case Property::Visible:
        view->setVisible(control.Visible());
        return;
      default:
        showContent();
    }
  });
}

}  // namespace quellarn
