#pragma once
#include <functional>

#include "gui/native_message_window.h"
#include "window/main_window.h"

namespace quellarn {

// The main window on the screen: a view over the model TForm1, built from the form's description, with no logic of
// its own. The widget is the window's client area; each control's widget is named after the control.
class FormView final : public NativeMessageWindow {
 public:
  using CloseHook = std::function<void()>;

  // `onClose` runs when the operator closes the window; the window then closes.
  FormView(TForm1& form, CloseHook onClose);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  CloseHook onClose_;
};

}  // namespace quellarn
