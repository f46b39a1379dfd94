#include "gui/program_window.h"

namespace quellarn {
namespace {

TForm1& startedUp(TForm1& form) {
  form.dispatch().run([&] { form.FormCreate(&form); });
  return form;
}

}  // namespace

ProgramWindow::ProgramWindow(const FormServices& services)
    : form_(services),
      workerRelease_{services.loop},
      view_(startedUp(form_), [this, &loop = services.loop] {
        form_.dispatch().run([this] { form_.FormClose(&form_); });
        loop.quit();
      }),
      monitor_(form_.traffic(), view_) {}

}  // namespace quellarn
