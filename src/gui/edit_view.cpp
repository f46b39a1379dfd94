#include "gui/edit_view.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include "gui/control_binding.h"
#include "gui/key_codes.h"
#include "gui/screen_text.h"

namespace quellarn {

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
  for (const char key : keyCodes(event->key(), event->text())) form_.operatorKeyPress(edit_, key);
  QLineEdit::keyPressEvent(event);
}

void EditView::showModel() {
  const QString text = screenText(edit_.Text());
  if (text == this->text()) return;
  const QSignalBlocker quiet(this);
  setText(text);
}

}  // namespace quellarn
