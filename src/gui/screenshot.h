#pragma once
#include <QString>

class QWidget;

namespace quellarn {

// The documentation's picture of the window (`quellarn --screenshot PATH`): rendered into PATH (PNG) once it is
// shown, and then the program ends.

// Closes every message box as soon as it opens, printing its text, so that nothing holds the screenshot up.
void closeMessageBoxesAsTheyOpen();

// Once the loop runs: renders `window` into `path` and ends the loop.
void saveScreenshotOnceShown(QWidget& window, const QString& path);

}  // namespace quellarn
