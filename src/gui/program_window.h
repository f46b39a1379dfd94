#pragma once
#include "gui/form_view.h"
#include "window/main_window.h"

namespace quellarn {

// The program's one window: the model brought into its start-up state, its view, and the two ways out. Quitting
// ends the loop with the window still open; closing the window runs the close path, then ends the loop.
class ProgramWindow {
 public:
  // Builds the model on `services` and runs FormCreate before the view exists, so that its message boxes come before
  // the window does. The view is not shown yet.
  explicit ProgramWindow(const FormServices& services);

  TForm1& form() { return form_; }
  FormView& view() { return view_; }

 private:
  // Before the form goes, so that its threads can end: none of them waits for the window thread any more.
  struct WorkerRelease {
    EventLoop& loop;
    ~WorkerRelease() { loop.releaseWorkers(); }
  };

  TForm1 form_;
  WorkerRelease workerRelease_;
  FormView view_;
};

}  // namespace quellarn
