/*
 * Runs QtEventLoop on Qt's real loop and checks its repeating timers, its modal message box and
 * its quit. Each test builds a loop, hands it callbacks and then lets Qt process events, which is
 * when ticks are delivered. A box blocks its caller in a loop of its own, so MessageBoxCloser has
 * to be in place before runModal is called.
 */
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <thread>

#include "gui/qt_event_loop.h"
#include "message_box_closer.h"
#include "platform/cp1250.h"

namespace quellarn {

using std::chrono::milliseconds;

class QtEventLoopTest : public QObject {
  Q_OBJECT

 private slots:
  void aTimerTicksUntilStopped() {
    QtEventLoop loop(QStringLiteral("Quellarn v3.88"));
    int ticks = 0;
    const EventLoop::TimerId id = loop.startTimer(milliseconds(5), [&] { ++ticks; });
    QTRY_VERIFY(ticks >= 3);
    loop.stopTimer(id);
    const int stoppedAt = ticks;
    // Six intervals of 5 ms: a timer that was still running would tick again in this time.
    QTest::qWait(30);
    QCOMPARE(ticks, stoppedAt);
  }

  void aTimerMayStopItselfFromItsTick() {
    QtEventLoop loop(QStringLiteral("Quellarn v3.88"));
    int ticks = 0;
    // Declared ahead and captured by reference, because the tick needs the id that startTimer
    // returns only after it has taken the callback.
    EventLoop::TimerId id = 0;
    id = loop.startTimer(milliseconds(1), [&] {
      ++ticks;
      loop.stopTimer(id);
    });
    QTRY_COMPARE(ticks, 1);
    QTest::qWait(20);
    QCOMPARE(ticks, 1);
  }

  void ticksMissedWhileBusyAreDeliveredOnce() {
    QtEventLoop loop(QStringLiteral("Quellarn v3.88"));
    int ticks = 0;
    loop.startTimer(milliseconds(5), [&] { ++ticks; });
    // The window thread is busy for a dozen intervals.
    std::this_thread::sleep_for(milliseconds(60));
    // The twelve intervals slept through arrive as one tick, not as a burst of twelve.
    QCoreApplication::processEvents();
    QCOMPARE(ticks, 1);
  }

  void aMessageBoxCarriesTheCaptionAndLetsTimersTick() {
    QtEventLoop loop(QStringLiteral("Quellarn v3.88"));
    int ticks = 0;
    loop.startTimer(milliseconds(5), [&] { ++ticks; });
    // Nothing else here processes events, so the box stays open until three ticks have come
    // through its own loop.
    MessageBoxCloser boxes([&] { return ticks >= 3; });
    loop.runModal(cp1250("Soubor text.txt se nepodařilo otevřít."));
    QVERIFY(ticks >= 3);
    QCOMPARE(boxes.captions, QStringList{QStringLiteral("Quellarn v3.88")});
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Soubor text.txt se nepodařilo otevřít.")});
  }

  void quitEndsTheLoopOnceTheHandlerHasReturnedWithoutClosingTheWindow() {
    QtEventLoop loop(QStringLiteral("Quellarn v3.88"));
    QWidget window;
    window.show();
    struct CloseCounter : QObject {
      int closes = 0;
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) ++closes;
        // False passes the event on, so counting does not hold a close back.
        return false;
      }
    } counter;
    window.installEventFilter(&counter);

    QStringList order;
    QTimer::singleShot(0, [&] {
      loop.quit();
      order << QStringLiteral("handler returned");
    });
    QTimer::singleShot(5000, [&] { order << QStringLiteral("loop still running"); });
    QCoreApplication::exec();
    QCOMPARE(order, QStringList{QStringLiteral("handler returned")});
    QCOMPARE(counter.closes, 0);
  }

  void quitWaitsForEveryBoxTheHandlerShowsAfterAsking() {
    QtEventLoop loop(QStringLiteral("Quellarn v3.88"));
    // The operator reads each box for a while: it is pressed away at every third look only.
    int looks = 0;
    // The closer asks only while a box is open, so the three boxes go at looks 3, 6 and 9. Each
    // one runs a loop nested in exec(), which must outlive the quit already asked for.
    MessageBoxCloser boxes([&] { return ++looks % 3 == 0; });
    const QStringList texts{QStringLiteral("první"), QStringLiteral("druhá"), QStringLiteral("třetí")};
    QStringList order;
    QTimer::singleShot(0, [&] {
      loop.quit();
      for (const QString& text : texts) {
        loop.runModal(cp1250(text.toStdString()));
        order << QStringLiteral("closed ") + text;
      }
      order << QStringLiteral("handler returned");
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(5000);

    // The quit gives 0, the watchdog 1.
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(boxes.texts, texts);
    QCOMPARE(order, (QStringList{QStringLiteral("closed první"), QStringLiteral("closed druhá"),
                                 QStringLiteral("closed třetí"), QStringLiteral("handler returned")}));
  }
};

}  // namespace quellarn

QTEST_MAIN(quellarn::QtEventLoopTest)
#include "qt_event_loop_test.moc"
