#include "gui/key_codes.h"

#include <QList>

#include "gui/screen_text.h"

namespace quellarn {
namespace {

constexpr char32_t kDelete = 0x7f;

bool isControlCharacter(char32_t c) { return c < 0x20 || c == kDelete; }

}  // namespace

std::string keyCodes(int qtKey, Qt::KeyboardModifiers modifiers, const QString& typed) {
  // With Ctrl, Enter is a line feed and Backspace a delete, as a Windows edit field types them.
  const bool ctrlOnly = (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier;
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return ctrlOnly ? "\n" : "\r";
    case Qt::Key_Backspace:
      return ctrlOnly ? "\x7f" : "\b";
    case Qt::Key_Escape:
      return "\x1b";
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return "";
    default:
      break;
  }
  // Not every platform puts the control character into the typed text; with Alt as well (AltGr on some systems)
  // the text is what the keyboard typed.
  const bool control = modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier);
  if (control && qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return std::string(1, static_cast<char>(qtKey - Qt::Key_A + 1));
  std::string codes;
  for (const uint codePoint : typed.toUcs4()) {
    const char32_t c = codePoint;
    if (isControlCharacter(c)) {
      codes += static_cast<char>(c);
    } else if (QChar::isPrint(c)) {
      codes += modelText(QString::fromUcs4(&c, 1));
    }
  }
  return codes;
}

}  // namespace quellarn
