#include "gui/memo_view.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>

#include "gui/control_binding.h"
#include "gui/screen_text.h"

namespace quellarn {
namespace {

// The document's text as typed: toPlainText() would turn no-break spaces into plain ones.
QString typedText(const QTextDocument& document) {
  QString text = document.toRawText();
  text.replace(QChar::ParagraphSeparator, u'\n');
  text.replace(QChar::LineSeparator, u'\n');
  return text;
}

}  // namespace

MemoView::MemoView(TForm1& form, TMemo& memo, QWidget* parent)
    : QPlainTextEdit(parent), form_(form), memo_(memo), refresh_([this] { showModel(); }) {
  // Undo would replay the model's own writes as the operator's.
  setUndoRedoEnabled(false);
  setVerticalScrollBarPolicy(memo.description().verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // The bar's groove covers it whole, so a bar that fills its own background looks the same; its range changes
  // with every repaint of a growing log, and it then repaints alone instead of with the group box beneath it.
  verticalScrollBar()->setAutoFillBackground(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Signals are blocked while the model's text is shown, so this hears the operator only.
  connect(this, &QPlainTextEdit::textChanged, this, [this] { operatorEdited(); });
  bindControl(memo, *this, [this] { refresh_.changed(); });
  // The window opens with the model's texts in place.
  refresh_.showNow();
}

bool MemoView::event(QEvent* event) {
  showPendingBeforeInput(event->type());
  return QPlainTextEdit::event(event);
}

bool MemoView::viewportEvent(QEvent* event) {
  showPendingBeforeInput(event->type());
  return QPlainTextEdit::viewportEvent(event);
}

void MemoView::showPendingBeforeInput(QEvent::Type type) {
  // The operator edits what the model holds, not a screen that lags behind it.
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::ContextMenu:
    case QEvent::Drop:
      if (refresh_.pending()) refresh_.showNow();
      return;
    default:
      return;
  }
}

void MemoView::showModel() {
  const std::string& text = memo_.Text();
  if (text == shown_) return;
  const QSignalBlocker quiet(this);
  // A CR shown last may be the first half of a line end that the appended text completes.
  if (text.starts_with(shown_) && !shown_.ends_with('\r')) {
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(screenMemoText(std::string_view(text).substr(shown_.size())));
  } else {
    setPlainText(screenMemoText(text));
  }
  // As in the model, the insertion point ends up after the text; the log keeps its newest bytes in view.
  moveCursor(QTextCursor::End);
  ensureCursorVisible();
  shown_ = text;
}

void MemoView::operatorEdited() {
  shown_ = modelMemoText(typedText(*document()));
  form_.operatorWrite(memo_, shown_);
  // The model may refuse the text, or its handlers may rewrite it.
  if (memo_.Text() != shown_) refresh_.changed();
}

}  // namespace quellarn
