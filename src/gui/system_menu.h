#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "gui/native_message_window.h"

namespace quellarn {

// An entry `text` at the end of the system menu of the top-level `window`, which runs `chosen`, where the system
// gives windows a menu of their own to add to; it hears the entry chosen through the window's native message hook,
// and stays, hook and all, as long as the object given back. Where there is no such menu: nothing, and no object.
std::unique_ptr<QObject> addSystemMenuEntry(NativeMessageWindow& window, const QString& text,
                                            std::function<void()> chosen);

}  // namespace quellarn
