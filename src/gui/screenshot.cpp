/*
 * Lets a run take its picture and end without anyone at the screen.
 */
#include "gui/screenshot.h"

#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <iostream>

namespace quellarn {

void closeMessageBoxesAsTheyOpen() {
  auto* watch = new QTimer(qApp);
  watch->setInterval(20);
  QObject::connect(watch, &QTimer::timeout, watch, [] {
    // A box's own nested loop still runs timers, so this tick reaches a box that blocks its
    // caller.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    std::cerr << "quellarn: closed a message box: " << box->text().toStdString() << '\n';
    box->accept();
  });
  watch->start();
}

void saveScreenshotOnceShown(QWidget& window, const QString& path) {
  // Tied to the window, so the call lapses if the window goes first. The loop ends with code 0
  // even when saving failed.
  QTimer::singleShot(0, &window, [&window, path] {
    if (!window.grab().save(path, "PNG")) std::cerr << "quellarn: could not write " << path.toStdString() << '\n';
    QCoreApplication::exit(0);
  });
}

}  // namespace quellarn
