#include "gui/system_menu.h"

namespace quellarn {

// The window managers of X11 and Wayland keep their window menus to themselves.
std::unique_ptr<QObject> addSystemMenuEntry(NativeMessageWindow&, const QString&, std::function<void()>) {
  return nullptr;
}

}  // namespace quellarn
