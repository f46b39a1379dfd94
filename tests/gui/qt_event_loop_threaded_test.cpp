/*
 * Checks how a worker thread hands updates to the window thread through postAndWait, and what
 * releaseWorkers does to updates that are queued, running or posted later. The test itself runs on
 * the window thread, so it must process events while a worker waits; joining first would leave
 * both threads waiting for each other.
 */
#include <QTest>
#include <QThread>
#include <atomic>
#include <thread>
#include <vector>

#include "gui/qt_event_loop.h"

namespace quellarn {

class QtEventLoopThreadedTest : public QObject {
  Q_OBJECT

 private slots:
  void updatesRunOnTheWindowThreadInTheOrderPosted() {
    QtEventLoop loop(QStringLiteral("Quellarn v3.88"));
    QThread* const windowThread = QThread::currentThread();
    std::vector<int> applied;  // only the window thread touches it
    // Also cleared when postAndWait returns before its update has run. Both threads use this plain
    // bool, but in turn, since the worker waits while the update runs.
    bool allOnWindowThread = true;
    std::vector<bool> results;
    std::atomic<bool> finished = false;
    std::thread worker([&] {
      for (int i = 0; i < 200; ++i) {
        results.push_back(loop.postAndWait([&, i] {
          allOnWindowThread = allOnWindowThread && QThread::currentThread() == windowThread;
          applied.push_back(i);
        }));
        // Waited for: the update has run by now.
        if (static_cast<int>(applied.size()) != i + 1) allOnWindowThread = false;
      }
      finished = true;
    });
    // Keeps processing events, without which no update would run and the worker would never
    // finish.
    QTRY_VERIFY(finished.load());
    worker.join();
    QCOMPARE(static_cast<int>(applied.size()), 200);
    for (int i = 0; i < 200; ++i) QCOMPARE(applied[static_cast<std::size_t>(i)], i);
    QVERIFY(allOnWindowThread);
    QCOMPARE(std::count(results.begin(), results.end(), true), 200);
  }

  void releasingTheWorkersDropsWhatIsStillQueued() {
    QtEventLoop loop(QStringLiteral("Quellarn v3.88"));
    bool ran = false;
    std::atomic<bool> posting = false;
    bool result = true;
    std::thread worker([&] {
      posting = true;
      result = loop.postAndWait([&] { ran = true; });
    });
    // The window thread does not look at its queue before the release.
    while (!posting) std::this_thread::yield();
    // The worker may have queued its update by now or be just about to post it; in both cases the
    // post gives false and the update never runs.
    loop.releaseWorkers();
    worker.join();
    QCoreApplication::processEvents();
    QVERIFY(!result);
    QVERIFY(!ran);

    // After the release a post is refused without waiting, even from the window thread itself.
    QVERIFY(!loop.postAndWait([&] { ran = true; }));
    QCoreApplication::processEvents();
    QVERIFY(!ran);
  }

  void anUpdateAlreadyRunningWhenReleasedIsWaitedFor() {
    QtEventLoop loop(QStringLiteral("Quellarn v3.88"));
    std::atomic<bool> updateFinished = false;
    std::atomic<bool> finishedBeforeReturn = false;
    std::atomic<bool> done = false;
    bool result = false;
    std::thread worker([&] {
      result = loop.postAndWait([&] {
        loop.releaseWorkers();
        // The worker must not be gone while its update still runs.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        updateFinished = true;
      });
      // Records whether the update had ended when postAndWait returned; the sleep above gives a
      // premature return time to show.
      finishedBeforeReturn = updateFinished.load();
      done = true;
    });
    QTRY_VERIFY(done.load());
    worker.join();
    QVERIFY(result);
    QVERIFY(finishedBeforeReturn.load());
  }
};

}  // namespace quellarn

QTEST_MAIN(quellarn::QtEventLoopThreadedTest)
#include "qt_event_loop_threaded_test.moc"
