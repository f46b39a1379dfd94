#pragma once
#include <QPlainTextEdit>
#include <chrono>
#include <cstdint>
#include <string>

#include "gui/long_lines.h"
#include "gui/paced_refresh.h"
#include "window/main_window.h"

namespace quellarn {

// A multi-line area over a TMemo. The receive log grows by a few characters with every byte, two model changes a
// byte (three for a byte below 10): the screen follows at a paced refresh, adding only what was appended and keeping
// the end in view; a line longer than kLongLine goes into several blocks, so that a repaint costs the same however
// long the log has grown. The model itself hears every change at once. The operator's edits go into the model as
// whole texts, without the view's own breaks; so does what the operator copies.
class MemoView final : public QPlainTextEdit {
 public:
  // `refreshSpacing` is the least time between two repaints (a benchmark sets 0 to time each one).
  MemoView(TForm1& form, TMemo& memo, QWidget* parent,
           std::chrono::milliseconds refreshSpacing = PacedRefresh::kSpacing);

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  QMimeData* createMimeDataFromSelection() const override;

 private:
  void showModel();
  void showPendingBeforeInput(QEvent::Type type);
  void documentChanged(int position, int removed, int added);
  void operatorEdited();

  TForm1& form_;
  TMemo& memo_;
  // The model's first characters on the screen, of its text as it stood after this many replacements.
  std::size_t shownLength_ = 0;
  std::uint64_t shownReplacements_ = 0;
  int lastLineLength_ = 0;  // on the screen, since the last block break
  ViewBreaks breaks_;
  bool showing_ = false;  // the document's changes are the view's own
  PacedRefresh refresh_;
};

}  // namespace quellarn
