#pragma once
#include <QByteArray>
#include <QWidget>
#include <functional>

namespace quellarn {

// A top-level window whose messages from the window system can be heard before the toolkit takes them in. The
// application's native filters miss some of them (on Windows the system menu's commands, which Qt also hands the
// window directly when it shows that menu itself for Alt+Space); the window's own native event hears every one.
class NativeMessageWindow : public QWidget {
 public:
  // True when the hook has taken the message for itself, with the answer in `result`.
  using Hook = std::function<bool(const QByteArray& eventType, void* message, qintptr* result)>;

  // One hearer at a time; an empty hook ends the hearing.
  void setNativeMessageHook(Hook hook) { hook_ = std::move(hook); }

 protected:
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override {
    return (hook_ && hook_(eventType, message, result)) || QWidget::nativeEvent(eventType, message, result);
  }

 private:
  Hook hook_;
};

}  // namespace quellarn
