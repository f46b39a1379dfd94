#include "gui/system_menu.h"

#include <windows.h>

#include <QByteArray>

namespace quellarn {
namespace {

// A command of the program's own: below 0xF000, where the system's commands begin, with the low four bits clear,
// which the system keeps for itself.
constexpr UINT_PTR kEntryCommand = 0x0F10;

// The entry, and the window's hook that hears it chosen. The command comes as WM_SYSCOMMAND, which Qt keeps from the
// application's native filters; and when Qt shows the menu itself (Alt+Space), it hands the command straight to its
// window procedure, past the message queue. The window's own native event hears it either way.
class SystemMenuEntry final : public QObject {
 public:
  SystemMenuEntry(NativeMessageWindow& window, const QString& text, std::function<void()> chosen)
      : window_(window), chosen_(std::move(chosen)) {
    if (HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window.winId()), FALSE); menu != nullptr) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      AppendMenuW(menu, MF_STRING, kEntryCommand, reinterpret_cast<LPCWSTR>(text.utf16()));
    }
    window_.setNativeMessageHook([this](const QByteArray& eventType, void* message, qintptr* result) {
      return eventType == "windows_generic_MSG" && heard(*static_cast<const MSG*>(message), *result);
    });
  }
  ~SystemMenuEntry() override { window_.setNativeMessageHook({}); }
  SystemMenuEntry(const SystemMenuEntry&) = delete;
  SystemMenuEntry& operator=(const SystemMenuEntry&) = delete;

 private:
  bool heard(const MSG& msg, qintptr& result) {
    if (msg.message != WM_SYSCOMMAND || (msg.wParam & 0xFFF0) != kEntryCommand) return false;
    chosen_();
    result = 0;
    return true;
  }

  NativeMessageWindow& window_;
  std::function<void()> chosen_;
};

}  // namespace

std::unique_ptr<QObject> addSystemMenuEntry(NativeMessageWindow& window, const QString& text,
                                            std::function<void()> chosen) {
  return std::make_unique<SystemMenuEntry>(window, text, std::move(chosen));
}

}  // namespace quellarn
