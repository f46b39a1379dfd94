#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "serial/receive_log.h"
#include "serial/receiver_port.h"
#include "serial/receiver_thread.h"
#include "support/line_double.h"
#include "support/receive_log_text.h"

namespace quellarn {
namespace {

// A line that the test puts bytes on: a read gives the next one, waiting for it, or nothing once purged.
class FedLine final : public testing::LineDouble {
 public:
  void put(std::span<const std::uint8_t> bytes) {
    {
      const std::lock_guard lock(mutex_);
      bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }
    changed_.notify_all();
  }

  bool isOpen() const override { return true; }
  std::optional<std::uint8_t> readByte() override {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return purged_ || !bytes_.empty(); });
    if (std::exchange(purged_, false)) return std::nullopt;
    const std::uint8_t byte = bytes_.front();
    bytes_.pop_front();
    return byte;
  }
  void write(std::span<const std::uint8_t>) override {}
  void writeAhead(std::uint8_t) override {}
  void purge() override {
    {
      const std::lock_guard lock(mutex_);
      purged_ = true;
    }
    changed_.notify_all();
  }
  void close() override { purge(); }
  // The receive log does not wait for silence: the line is quiet whenever nothing more lies on it.
  bool staysQuiet(std::chrono::microseconds) override {
    const std::lock_guard lock(mutex_);
    return bytes_.empty();
  }
  std::vector<DeviceChange> takeChanges() override { return {}; }
  std::chrono::microseconds characterTime() const override { return std::chrono::microseconds(1042); }
  std::string path() const override { return "fed line"; }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::uint8_t> bytes_;
  bool purged_ = false;
};

// Runs the window thread's loop until `done` holds, waking for each event: the receiver's hand-offs come one after
// the other, each only once the one before has been applied. False when `patience` ran out first. A wait for events
// can outlast the last one that `done` needed, so a short tick bounds each wait.
template <typename Done>
bool runLoopUntil(Done done, std::chrono::milliseconds patience) {
  const QDeadlineTimer deadline(patience);
  QTimer tick;
  tick.start(std::chrono::milliseconds(10));
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

}  // namespace

class ReceiveLogThreadedTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<FormFixture> f;

 private slots:
  void init() { f = std::make_unique<FormFixture>(); }
  void cleanup() { f.reset(); }

  void bytesTheReceiverAppendsShowInTheLog() {
    TForm1& form = f->form;
    form.receiveLog.setText("");
    int changes = 0;
    form.receiveLog.OnChange = [&](TObject*) { ++changes; };

    // The receiver thread on a line of its own, without its pace, appending as the window's own receiver does.
    auto line = std::make_shared<FedLine>();
    ReceiverPort port;
    port.provide(line);
    SimpleThread receiver(
        port, f->loop,
        [&](const std::string& piece) { form.dispatch().run([&] { form.receiveLog.append(piece); }); },
        std::chrono::milliseconds(0));
    // Should a check fail half-way, the receiver may be waiting for this thread: let it go before it is joined.
    struct ReleaseFirst {
      QtEventLoop& loop;
      ~ReleaseFirst() { loop.releaseWorkers(); }
    } releaseFirst{f->loop};
    receiver.Start();

    // Ten replies of 30 bytes, every byte value among them; the window thread ends the log's line after each,
    // as a terminal send does.
    constexpr int kReplies = 10;
    constexpr int kReplyBytes = 30;
    std::string expected;
    int expectedChanges = 0;
    for (int reply = 0; reply < kReplies; ++reply) {
      std::vector<std::uint8_t> bytes;
      for (int i = 0; i < kReplyBytes; ++i) bytes.push_back(static_cast<std::uint8_t>((reply * kReplyBytes + i) * 7));
      line->put(bytes);
      expected += testing::logTextOf(bytes);
      for (const std::uint8_t byte : bytes) expectedChanges += static_cast<int>(receiveLogPieces(byte).size());
      QVERIFY(runLoopUntil([&] { return form.receiveLog.Text().size() >= expected.size(); }, std::chrono::seconds(20)));
      form.receiveLog.append("\r\n");
      expected += "\r\n";
      ++expectedChanges;
    }

    QCOMPARE(form.receiveLog.Text(), expected);
    QCOMPARE(changes, expectedChanges);
    auto* log = f->widget<QPlainTextEdit>("Memo1");
    QTRY_COMPARE(log->toPlainText(), screenMemoText(form.receiveLog.Text()));
    QCOMPARE(log->document()->blockCount(), kReplies + 1);
    QCOMPARE(log->verticalScrollBar()->value(), log->verticalScrollBar()->maximum());
  }
};

}  // namespace quellarn

QTEST_MAIN(quellarn::ReceiveLogThreadedTest)
#include "receive_log_threaded_test.moc"
