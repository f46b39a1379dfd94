#pragma once
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace quellarn {

// A mode kept out of the operator's way, for the documentation: `quellarn --screenshot PATH` renders the window into
// PATH (PNG) once it is shown and ends.

// PATH when the arguments ask for a screenshot.
std::optional<QString> screenshotPath(const QStringList& arguments);

// Closes every message box as soon as it opens, printing its text, so that nothing holds the screenshot up.
void closeMessageBoxesAsTheyOpen();

// Once the loop runs: renders `window` into `path` and ends the loop.
void saveScreenshotOnceShown(QWidget& window, const QString& path);

}  // namespace quellarn
