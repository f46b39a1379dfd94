#include "gui/key_codes.h"

#include <QList>
#include <Qt>

#include "gui/screen_text.h"

namespace quellarn {

std::string keyCodes(int qtKey, const QString& typed) {
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return "\r";
    case Qt::Key_Backspace:
      return "\b";
    case Qt::Key_Escape:
      return "\x1b";
    default:
      break;
  }
  // Control characters come with shortcuts (Ctrl+C gives 3), which type nothing into the field.
  QString printable;
  for (const uint codePoint : typed.toUcs4()) {
    const char32_t c = codePoint;
    if (QChar::isPrint(c)) printable += QString::fromUcs4(&c, 1);
  }
  return modelText(printable);
}

}  // namespace quellarn
