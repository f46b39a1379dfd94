#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace quellarn {

// An entry `text` at the end of the system menu of the top-level `window`, which runs `chosen`, where the system
// gives windows a menu of their own to add to; it stays as long as the object given back. Where there is no such
// menu: nothing, and no object.
std::unique_ptr<QObject> addSystemMenuEntry(QWidget& window, const QString& text, std::function<void()> chosen);

}  // namespace quellarn
