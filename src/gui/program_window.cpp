/*
 * Members are built in declaration order: the view needs the form, the monitor both.
 */
#include "gui/program_window.h"

namespace quellarn {

ProgramWindow::ProgramWindow(const FormServices& services)
    : program_(services),
      view_(program_.form(), [this] { program_.close(); }),
      monitor_(program_.form().traffic(), view_) {}

}  // namespace quellarn
