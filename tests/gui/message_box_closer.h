#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <functional>

namespace quellarn {

// Presses OK on every message box that opens, once `mayClose` agrees, the way an operator would: from the loop the
// box runs. Keeps what the boxes said.
class MessageBoxCloser {
 public:
  explicit MessageBoxCloser(std::function<bool()> mayClose = [] { return true; }) : mayClose_(std::move(mayClose)) {
    watch_.setInterval(5);
    QObject::connect(&watch_, &QTimer::timeout, [this] { closeOpenBox(); });
    watch_.start();
  }

  QStringList captions;
  QStringList texts;

 private:
  void closeOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !mayClose_()) return;
    captions << box->windowTitle();
    texts << box->text();
    box->button(QMessageBox::Ok)->click();
  }

  std::function<bool()> mayClose_;
  QTimer watch_;
};

}  // namespace quellarn
