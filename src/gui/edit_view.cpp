#include "gui/edit_view.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QSignalBlocker>
#include <string>

#include "gui/control_binding.h"
#include "gui/key_codes.h"
#include "gui/screen_text.h"

namespace quellarn {
namespace {

// What every edit field does with its shortcuts, on every system.
constexpr QKeySequence::StandardKey kEditActions[] = {QKeySequence::Copy,      QKeySequence::Cut,
                                                      QKeySequence::Paste,     QKeySequence::SelectAll,
                                                      QKeySequence::Undo,      QKeySequence::Redo};

// Ctrl with a letter or a sign types a control character meant for the line. It is an editing command of the field
// only when it is one of the edit actions; the field's other bindings on some systems (Ctrl+K deletes to the end,
// Ctrl+U the whole line) would change the text under the operator's hands.
bool leavesTheFieldAsItIs(const QKeyEvent& event, const std::string& codes) {
  if (!event.modifiers().testFlag(Qt::ControlModifier) || codes.size() != 1) return false;
  if (static_cast<unsigned char>(codes.front()) >= 0x20) return false;
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Escape:
      return false;
    default:
      break;
  }
  for (const QKeySequence::StandardKey action : kEditActions) {
    if (event.matches(action)) return false;
  }
  return true;
}

}  // namespace

EditView::EditView(TForm1& form, TEdit& edit, QWidget* parent) : QLineEdit(parent), form_(form), edit_(edit) {
  // textEdited, not textChanged: only the operator's edits, never the model's own writes shown here.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    form_.operatorWrite(edit_, modelText(text));
    // The model may refuse the text, or its handlers may rewrite it.
    showModel();
  });
  bindControl(edit, *this, [this] { showModel(); });
}

void EditView::keyPressEvent(QKeyEvent* event) {
  const std::string codes = keyCodes(event->key(), event->modifiers(), event->text());
  for (const char key : codes) form_.operatorKeyPress(edit_, key);
  if (leavesTheFieldAsItIs(*event, codes)) return;
  QLineEdit::keyPressEvent(event);
}

void EditView::showModel() {
  const QString text = screenText(edit_.Text());
  if (text == this->text()) return;
  const QSignalBlocker quiet(this);
  setText(text);
}

}  // namespace quellarn
