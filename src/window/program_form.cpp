/*
 * Runs start-up and closing through the form's dispatch; closing asks the workers to stop before
 * the loop quits.
 */
#include "window/program_form.h"

namespace quellarn {

ProgramForm::ProgramForm(const FormServices& services) : form_(services), workerRelease_{services.loop} {
  form_.dispatch().run([this] { form_.FormCreate(&form_); });
}

void ProgramForm::close() {
  form_.dispatch().run([this] { form_.FormClose(&form_); });
  workerRelease_.loop.quit();
}

}  // namespace quellarn
