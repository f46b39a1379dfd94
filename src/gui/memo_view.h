#pragma once
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>
#include <string>

#include "window/main_window.h"

namespace quellarn {

// A multi-line area over a TMemo. The receive log grows by a few characters with every byte, three model changes
// a byte: the screen follows at most five times a second, adding only what was appended and keeping the
// end in view. The model itself hears every change at once. The operator's edits go into the model as whole texts.
class MemoView final : public QPlainTextEdit {
 public:
  MemoView(TForm1& form, TMemo& memo, QWidget* parent);

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void modelChanged();
  void showModel();
  void showPendingBeforeInput(QEvent::Type type);
  void operatorEdited();

  TForm1& form_;
  TMemo& memo_;
  std::string shown_;  // the model text on the screen
  QTimer refresh_;
  QElapsedTimer sinceRefresh_;
};

}  // namespace quellarn
