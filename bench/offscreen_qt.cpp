/*
 * Creates the process's one QApplication on demand and pumps its event queue by hand.
 */
#include "offscreen_qt.h"

#include <QApplication>
#include <stdlib.h>

namespace quellarn::bench {

QApplication& offscreenApplication() {
  // QApplication keeps a reference to argc and the argv pointer, so both must outlive this call.
  static int argc = 1;
  static char name[] = "quellarn_bench";
  static char* argv[] = {name, nullptr};
  if (getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication* const app = new QApplication(argc, argv);
  return *app;
}

void showAndPaint() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

}  // namespace quellarn::bench
