#include "gui/qt_event_loop.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QTimer>

#include "gui/screen_text.h"

namespace quellarn {

QtEventLoop::QtEventLoop(QString boxCaption)
    : boxCaption_(std::move(boxCaption)), context_(std::make_unique<QObject>()) {}

QtEventLoop::~QtEventLoop() { releaseWorkers(); }

EventLoop::TimerId QtEventLoop::startTimer(std::chrono::milliseconds interval, Tick onTick) {
  // A QTimer that falls due while the thread is busy delivers a single timeout once it is free.
  auto* timer = new QTimer(context_.get());
  timer->setInterval(interval);
  QObject::connect(timer, &QTimer::timeout, context_.get(), std::move(onTick));
  timer->start();
  const TimerId id = nextTimerId_++;
  timers_.emplace(id, timer);
  return id;
}

void QtEventLoop::stopTimer(TimerId id) {
  const auto found = timers_.find(id);
  if (found == timers_.end()) return;
  found->second->stop();
  // The timer may be stopping itself from inside its own tick.
  found->second->deleteLater();
  timers_.erase(found);
}

bool QtEventLoop::postAndWait(Update update) { return updates_.postAndWait(std::move(update)); }

void QtEventLoop::wake() {
  QMetaObject::invokeMethod(context_.get(), [this] { updates_.applyNext(); }, Qt::QueuedConnection);
}

void QtEventLoop::runModal(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, boxCaption_, screenText(text), QMessageBox::Ok, QApplication::activeWindow());
  // exec() runs a nested loop: timers and the workers' updates go on while the box is open.
  struct Open {
    int& boxes;
    explicit Open(int& count) : boxes(count) { ++boxes; }
    ~Open() { --boxes; }
  };
  {
    const Open open(openBoxes_);
    box.exec();
  }
  if (quitRequested_) exitOnceOutside();
}

void QtEventLoop::quit() {
  quitRequested_ = true;
  exitOnceOutside();
}

void QtEventLoop::exitOnceOutside() {
  // Carried out inside a box's own loop, the exit would close that box at once and every later one with it: the end
  // waits until no box is open and the handler that asked has returned to the outermost loop. exit(), not quit(): a
  // quit request would first close the window and so run its close path.
  QTimer::singleShot(0, context_.get(), [this] {
    if (openBoxes_ == 0) QCoreApplication::exit(0);
  });
}

void QtEventLoop::releaseWorkers() { updates_.release(); }

}  // namespace quellarn
