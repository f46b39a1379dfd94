#pragma once
#include "gui/form_view.h"
#include "gui/monitor_opener.h"
#include "window/program_form.h"

namespace quellarn {

// The program's main window: the model brought into its start-up state, its view, the two ways out, and the traffic
// monitor beside it. Quitting ends the loop with the window still open; closing the window runs the close path, then
// ends the loop.
class ProgramWindow {
 public:
  // Builds the model on `services` and runs FormCreate before the view exists, so that its message boxes come before
  // the window does. The view is not shown yet.
  explicit ProgramWindow(const FormServices& services);

  TForm1& form() { return program_.form(); }
  FormView& view() { return view_; }
  MonitorOpener& monitor() { return monitor_; }

 private:
  ProgramForm program_;
  FormView view_;
  // Gone before the form, whose traffic it hears, and before the view it adds its key to.
  MonitorOpener monitor_;
};

}  // namespace quellarn
