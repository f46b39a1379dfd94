#pragma once
#include "window/form_services.h"
#include "window/main_window.h"

namespace quellarn {

// The window's model as every front end runs it: built on its services and brought into its start-up state, with the
// close path of the window's close box. Its workers are let go before it goes, so that its threads can end.
class ProgramForm {
 public:
  // Runs FormCreate, so that its message boxes come before any view does.
  explicit ProgramForm(const FormServices& services);

  TForm1& form() { return form_; }

  // The window's close box: FormClose, then the loop ends. The assignment files keep what they hold.
  void close();

 private:
  struct WorkerRelease {
    EventLoop& loop;
    ~WorkerRelease() { loop.releaseWorkers(); }
  };

  TForm1 form_;
  WorkerRelease workerRelease_;
};

}  // namespace quellarn
