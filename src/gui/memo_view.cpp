#include "gui/memo_view.h"

#include <QMimeData>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <string_view>

#include "gui/control_binding.h"
#include "gui/screen_text.h"

namespace quellarn {

MemoView::MemoView(TForm1& form, TMemo& memo, QWidget* parent, std::chrono::milliseconds refreshSpacing)
    : QPlainTextEdit(parent), form_(form), memo_(memo), refresh_([this] { showModel(); }, refreshSpacing) {
  // Undo would replay the model's own writes as the operator's.
  setUndoRedoEnabled(false);
  setVerticalScrollBarPolicy(memo.description().verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // The bar's groove covers it whole, so a bar that fills its own background looks the same; its range changes
  // with every repaint of a growing log, and it then repaints alone instead of with the group box beneath it.
  verticalScrollBar()->setAutoFillBackground(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(document(), &QTextDocument::contentsChange, this,
          [this](int position, int removed, int added) { documentChanged(position, removed, added); });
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

QMimeData* MemoView::createMimeDataFromSelection() const {
  const QTextCursor selection = textCursor();
  auto* data = new QMimeData;
  data->setText(breaks_.typed(selection.selectedText(), selection.selectionStart()));
  return data;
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
  const bool appendedOnly = memo_.replacements() == shownReplacements_ && text.size() >= shownLength_;
  if (appendedOnly && text.size() == shownLength_) return;
  const QSignalBlocker quiet(this);
  struct Showing {
    bool& flag;
    explicit Showing(bool& showing) : flag(showing) { flag = true; }
    ~Showing() { flag = false; }
  } showing(showing_);
  if (!appendedOnly) {
    clear();
    breaks_.clear();
    shownLength_ = 0;
    shownReplacements_ = memo_.replacements();
    lastLineLength_ = 0;
  }
  std::size_t from = shownLength_;
  // A CR shown last has broken the line already; the LF that completes its line end adds nothing.
  if (from > 0 && from < text.size() && text[from - 1] == '\r' && text[from] == '\n') ++from;
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  const QStringList pieces = cutLongLines(screenMemoText(std::string_view(text).substr(from)), lastLineLength_);
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    if (i > 0) {
      breaks_.add(end.position());
      end.insertBlock();
    }
    end.insertText(pieces[i]);
  }
  shownLength_ = text.size();
  // As in the model, the insertion point ends up after the text; the log keeps its newest bytes in view.
  moveCursor(QTextCursor::End);
  ensureCursorVisible();
}

void MemoView::documentChanged(int position, int removed, int added) {
  if (!showing_) breaks_.edited(position, removed, added);
}

void MemoView::operatorEdited() {
  const std::string typed = modelMemoText(breaks_.typed(document()->toRawText(), 0));
  form_.operatorWrite(memo_, typed);
  // The model may refuse the text, or its handlers may rewrite it.
  if (memo_.Text() != typed) {
    refresh_.changed();
    return;
  }
  shownLength_ = typed.size();
  shownReplacements_ = memo_.replacements();
  lastLineLength_ = document()->lastBlock().length() - 1;
}

}  // namespace quellarn
