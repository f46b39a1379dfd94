#include "gui/system_menu.h"

#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QWidget>

namespace quellarn {
namespace {

// A command of the program's own: below 0xF000, where the system's commands begin, with the low four bits clear,
// which the system keeps for itself.
constexpr UINT_PTR kEntryCommand = 0x0F10;

// The entry, and the filter that hears it chosen: the menu's command comes to the window's procedure, which Qt
// passes through the application's native event filters first.
class SystemMenuEntry final : public QObject, public QAbstractNativeEventFilter {
 public:
  SystemMenuEntry(QWidget& window, const QString& text, std::function<void()> chosen)
      : window_(reinterpret_cast<HWND>(window.winId())), chosen_(std::move(chosen)) {
    if (HMENU menu = GetSystemMenu(window_, FALSE); menu != nullptr) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      AppendMenuW(menu, MF_STRING, kEntryCommand, reinterpret_cast<LPCWSTR>(text.utf16()));
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~SystemMenuEntry() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
  SystemMenuEntry(const SystemMenuEntry&) = delete;
  SystemMenuEntry& operator=(const SystemMenuEntry&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override {
    if (eventType != "windows_generic_MSG") return false;
    const MSG& msg = *static_cast<const MSG*>(message);
    if (msg.hwnd != window_ || msg.message != WM_SYSCOMMAND || (msg.wParam & 0xFFF0) != kEntryCommand) return false;
    chosen_();
    *result = 0;
    return true;
  }

 private:
  HWND window_;
  std::function<void()> chosen_;
};

}  // namespace

std::unique_ptr<QObject> addSystemMenuEntry(QWidget& window, const QString& text, std::function<void()> chosen) {
  return std::make_unique<SystemMenuEntry>(window, text, std::move(chosen));
}

}  // namespace quellarn
