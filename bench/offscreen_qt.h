#pragma once
class QApplication;

namespace quellarn::bench {

// Qt on its offscreen platform, for the benchmarks of the views: made on first use and never destroyed, for Qt must
// not be torn down among the static destructors at exit.
QApplication& offscreenApplication();

// Until the views have shown their models and painted them.
void showAndPaint();

}  // namespace quellarn::bench
