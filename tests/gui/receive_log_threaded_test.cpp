#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <atomic>
#include <memory>
#include <thread>

#include "form_fixture.h"

namespace quellarn {

class ReceiveLogThreadedTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<FormFixture> f;

 private slots:
  void init() { f = std::make_unique<FormFixture>(); }
  void cleanup() { f.reset(); }

  void bytesAppendedByAWorkerShowInTheLog() {
    TForm1& form = f->form;
    form.receiveLog.setText("");
    int changes = 0;
    form.receiveLog.OnChange = [&](TObject*) { ++changes; };

    // Each received byte as the receiver writes it: its digits and a blank, in three appends, handed over one by one.
    constexpr int kBytes = 300;
    std::atomic<bool> finished = false;
    std::atomic<int> applied = 0;
    std::thread receiver([&] {
      for (int byte = 0; byte < kBytes; ++byte) {
        const std::string digits = std::to_string(10 + byte % 90);
        for (const std::string& piece : {digits.substr(0, 1), digits.substr(1), std::string(" ")}) {
          if (loop().postAndWait([&] { form.receiveLog.append(piece); })) ++applied;
        }
        if (byte % 30 == 29) {
          if (loop().postAndWait([&] { form.receiveLog.append("\r\n"); })) ++applied;
        }
      }
      finished = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(finished.load(), 20000);
    receiver.join();

    QCOMPARE(applied.load(), 3 * kBytes + kBytes / 30);
    QCOMPARE(changes, 3 * kBytes + kBytes / 30);
    auto* log = f->widget<QPlainTextEdit>("Memo1");
    QTRY_COMPARE(log->toPlainText(), screenMemoText(form.receiveLog.Text()));
    QCOMPARE(log->document()->blockCount(), kBytes / 30 + 1);
    QCOMPARE(log->verticalScrollBar()->value(), log->verticalScrollBar()->maximum());
  }

 private:
  QtEventLoop& loop() { return f->loop; }
};

}  // namespace quellarn

QTEST_MAIN(quellarn::ReceiveLogThreadedTest)
#include "receive_log_threaded_test.moc"
