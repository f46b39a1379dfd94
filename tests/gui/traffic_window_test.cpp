/*
 * Drives the traffic monitor through the real main window: frames go straight into the form's
 * TrafficMonitor, F12 opens the monitor's window, and the checks read its table, figures and
 * buttons as an operator would see them. MonitorFixture ties these steps together and sets the
 * wall clock that stamps the rows. The table follows the traffic only as events are processed, so
 * most checks after new traffic wait with QTRY_COMPARE. Dialogs and message boxes block the click
 * that opens them, so their answering timers are set up beforehand.
 */
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "gui/program_window.h"
#include "gui/screen_text.h"
#include "message_box_closer.h"
#include "modbus/crc.h"
#include "support/file_bytes.h"
#include "support/form_fixture.h"
#include "support/temp_dir.h"

namespace quellarn {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The frame with its CRC after it, low byte first, or with that CRC spoiled.
Bytes framed(Bytes body, bool spoiled = false) {
  // Taken before anything is appended, so the CRC covers the body alone.
  const std::uint16_t crc = modbusCrc(body);
  body.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  // Spoiling flips only the lowest bit of the high byte: kSpoiledReply ends in 81 06 where 81 07
  // would be right.
  body.push_back(static_cast<std::uint8_t>((crc >> 8) ^ (spoiled ? 0x01 : 0x00)));
  return body;
}

// Nine bytes of body and two of CRC; the row test expects them as 01 03 00 04 00 01 00 00 00 47
// 0D.
const Bytes kPoll = framed({0x01, 0x03, 0x00, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00});
// In a reply the third byte counts the data bytes that follow: 02 for 00 01 here, 04 for 12 34 56
// 78 in kSpoiledReply.
const Bytes kNoCardReply = framed({0x01, 0x03, 0x02, 0x00, 0x01});
const Bytes kCardNumberRead = framed({0x01, 0x03, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00});
const Bytes kSpoiledReply = framed({0x01, 0x03, 0x04, 0x12, 0x34, 0x56, 0x78}, true);

// The main window on the deterministic platform, the wall clock at 14:05:09, the monitor beside it; the window is
// shown and active, so that its keys reach it.
struct MonitorFixture {
  // The site is made quiet before the window is built on its services. A failure ends the run with
  // qFatal, because a QVERIFY in here would leave only the constructor and let the test go on.
  MonitorFixture() {
    site.quietSite();
    program = std::make_unique<ProgramWindow>(site.services());
    view().show();
    view().activateWindow();
    if (!QTest::qWaitForWindowActive(&view())) qFatal("the window did not come up");
  }

  FormView& view() { return program->view(); }
  TrafficMonitor& traffic() { return program->form().traffic(); }
  MonitorOpener& monitor() { return program->monitor(); }

  // The hour, minute and date stay fixed, so at(9, 120) shows as 14:05:09.120 in the table.
  void at(int second, int millisecond) { site.wallClock.set({14, 5, second}, {20, 4, 2012}, millisecond); }
  // Hands the frame over byte by byte, as a line would; the flag is true only with the last byte,
  // which is index 6 of a seven-byte reply.
  void receive(const Bytes& frame) {
    for (std::size_t i = 0; i < frame.size(); ++i) traffic().byteReceived(frame[i], i + 1 == frame.size());
  }

  // Opens the monitor as the operator does, F12 going to whichever field has the focus, and gives its table.
  QTableView& openMonitor() {
    // With no field focused the key goes to the main window itself.
    QWidget* focused = view().focusWidget();
    QTest::keyClick(focused != nullptr ? focused : &view(), Qt::Key_F12);
    if (monitor().window() == nullptr) qFatal("F12 opened nothing");
    return table();
  }
  // Needs openMonitor() first, since there is no window to search before F12 has made one. The
  // same holds for button() and figure().
  QTableView& table() { return *monitor().window()->findChild<QTableView*>(QStringLiteral("TrafficTable")); }
  QPushButton& button(const char* name) {
    return *monitor().window()->findChild<QPushButton*>(QString::fromLatin1(name));
  }
  // The value shown beside a figure's name.
  QString figure(const QString& name) {
    // A figure is a pair of labels: the one carrying the name has the value label as its buddy.
    // The text is read afresh on each call, so QTRY_COMPARE can poll it.
    for (const QLabel* label : monitor().window()->findChildren<QLabel*>()) {
      if (label->text() == name) return static_cast<const QLabel*>(label->buddy())->text();
    }
    qFatal("no figure %s", qPrintable(name));
  }
  int shownRows() { return table().model()->rowCount(); }
  QStringList shownRow(int row) {
    QStringList texts;
    const QAbstractItemModel& model = *table().model();
    for (int column = 0; column < model.columnCount(); ++column) texts << model.index(row, column).data().toString();
    return texts;
  }
  bool shownRed(int row) {
    // Column 3 holds the meaning, after time, direction and bytes. An invalid variant means the
    // model gives the row no colour of its own.
    const QVariant brush = table().model()->index(row, 3).data(Qt::ForegroundRole);
    return brush.isValid() && brush.value<QBrush>().color() == Qt::red;
  }

  // Declared before the program so that it is destroyed after it, as the program runs on its
  // services.
  FormPlatform site;
  std::unique_ptr<ProgramWindow> program;
};

// Two distinct bytes of the operator's terminal for frame `n`, its hex telling which it was.
Bytes numbered(int n) { return {static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n & 0xFF)}; }
// Must give the same two bytes as numbered(): 300 is 01 2C in both. They agree and stay distinct
// up to 65535.
QString numberedHex(int n) { return QString::asprintf("%02X %02X", n >> 8, n & 0xFF); }

// Goes to `directory` in the next file dialog that opens, types `name` and accepts it, from the loop the dialog runs.
class FileDialogAnswer {
 public:
  // Build it before the click that opens the dialog, because that click returns only once the
  // dialog has closed.
  FileDialogAnswer(const std::filesystem::path& directory, QString name)
      : directory_(QString::fromStdString(directory.string())), name_(std::move(name)) {
    watch_.setInterval(5);
    QObject::connect(&watch_, &QTimer::timeout, &watch_, [this] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      // Stopped before the dialog is answered, so that a later timeout cannot answer it twice.
      watch_.stop();
      dialog->setDirectory(directory_);
      // The name may contain a subdirectory, as in missing/provoz.csv. The accept below goes
      // through QDialog because QFileDialog makes its own accept protected; being virtual, that
      // one still runs.
      dialog->selectFile(name_);
      // As the dialog's own button does.
      static_cast<QDialog*>(dialog)->accept();
    });
    watch_.start();
  }

 private:
  QString directory_;
  QString name_;
  QTimer watch_;
};

}  // namespace

class TrafficWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void f12OpensTheMonitorBesideTheMainWindowWithWhatCameBefore() {
    MonitorFixture f;
    const QRect mainPlace = f.view().geometry();
    const QList<QWidget*> mainWidgets = f.view().findChildren<QWidget*>();
    auto* focused = f.view().findChild<QLineEdit*>(QStringLiteral("Edit2"));
    focused->setFocus();
    const QString focusedText = focused->text();
    f.at(9, 5);
    // Sent before the monitor has been opened, so the single row expected below shows that traffic
    // is recorded from the start.
    f.traffic().requestSent(kPoll);

    QTableView& table = f.openMonitor();
    TrafficWindow* window = f.monitor().window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), QStringLiteral("Provoz linky"));
    QVERIFY(window->isWindow());
    QCOMPARE(table.model()->rowCount(), 1);
    // The main window is as it was, and the key typed nothing.
    QCOMPARE(f.view().geometry(), mainPlace);
    // The same widgets as before: the monitor is neither a child of the main window nor has it
    // added anything to it.
    QCOMPARE(f.view().findChildren<QWidget*>(), mainWidgets);
    QCOMPARE(focused->text(), focusedText);
    QCOMPARE(f.program->form().Edit2.Text(), modelText(focusedText));

    // Closed, it only hides; F12 brings the same window back.
    window->close();
    QVERIFY(!window->isVisible());
    f.view().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.view()));
    f.openMonitor();
    // Compares the pointers: closing has kept the window, not destroyed it.
    QCOMPARE(f.monitor().window(), window);
    QVERIFY(window->isVisible());
  }

  void rowsFollowTheLineInOrderWithTheirTimesDirectionsBytesAndMeanings() {
    MonitorFixture f;
    f.openMonitor();
    QCOMPARE(f.figure(QStringLiteral("Poslední odpověď:")), QStringLiteral("–"));

    f.at(9, 0);
    f.traffic().linkOpened("COM1", "/dev/ttyUSB0", std::chrono::microseconds(1042));
    f.at(9, 120);
    f.traffic().requestSent(kPoll);
    f.at(9, 141);
    f.receive(kNoCardReply);
    f.at(10, 7);
    f.traffic().requestSent(kCardNumberRead);
    f.at(10, 30);
    f.receive(kSpoiledReply);
    f.at(11, 0);
    f.traffic().requestSent(kPoll);
    // The reply window passes without a byte.
    f.at(13, 0);
    // The wall clock is set first, because the row for the missing reply is expected with the time
    // 14:05:13.000.
    f.site.platform.advance(std::chrono::seconds(2));

    const QStringList expected[] = {
        {"14:05:09.000", "", "", "port otevřen COM1 (/dev/ttyUSB0)"},
        {"14:05:09.120", "→", "01 03 00 04 00 01 00 00 00 47 0D", "dotaz čtečky karet"},
        {"14:05:09.141", "←", "01 03 02 00 01 79 84", "čtečka: bez karty"},
        {"14:05:10.007", "→", "01 03 00 02 00 02 00 00 00 47 2F", "čtení čísla karty"},
        {"14:05:10.030", "←", "01 03 04 12 34 56 78 81 06", "CRC chybný"},
        {"14:05:11.000", "→", "01 03 00 04 00 01 00 00 00 47 0D", "dotaz čtečky karet"},
        {"14:05:13.000", "←", "", "bez odpovědi"},
    };
    QTRY_COMPARE(f.shownRows(), int(std::size(expected)));
    for (int row = 0; row < int(std::size(expected)); ++row) {
      QCOMPARE(f.shownRow(row), expected[row]);
      // Row 4, counted from zero, is the spoiled reply; the missing reply in row 6 is not red.
      QCOMPARE(f.shownRed(row), row == 4);
    }

    // The missing reply is the last event, so once its figure shows, the others can be compared
    // without waiting.
    QTRY_COMPARE(f.figure(QStringLiteral("Bez odpovědi:")), QStringLiteral("1"));
    QCOMPARE(f.monitor().window()->findChild<QLabel*>(QStringLiteral("LinkState"))->text(), QStringLiteral("otevřen"));
    QCOMPARE(f.figure(QStringLiteral("Dotazy:")), QStringLiteral("3"));
    // The spoiled reply counts both as a reply and as a CRC error, but the time of the last reply
    // below stays that of the intact one at 14:05:09.141.
    QCOMPARE(f.figure(QStringLiteral("Odpovědi:")), QStringLiteral("2"));
    QCOMPARE(f.figure(QStringLiteral("Chyby CRC:")), QStringLiteral("1"));
    QCOMPARE(f.figure(QStringLiteral("Poslední odpověď:")), QStringLiteral("14:05:09.141"));
  }

  void theLinkStateFollowsTheDevice() {
    MonitorFixture f;
    f.openMonitor();
    const QLabel& state = *f.monitor().window()->findChild<QLabel*>(QStringLiteral("LinkState"));
    QCOMPARE(state.text(), QStringLiteral("uzavřen"));
    f.at(20, 0);
    f.traffic().linkOpened("COM1", "/dev/ttyUSB0", std::chrono::microseconds(1042));
    f.at(21, 500);
    f.traffic().deviceChanged(DeviceChange::Gone);
    QTRY_COMPARE(state.text(), QStringLiteral("zařízení odpojeno od 14:05:21"));
    f.at(25, 0);
    f.traffic().deviceChanged(DeviceChange::Reopened);
    QTRY_COMPARE(state.text(), QStringLiteral("znovu otevřen v 14:05:25"));
    f.traffic().linkClosed();
    QTRY_COMPARE(state.text(), QStringLiteral("uzavřen"));
    // Opening, loss, reopening and closing give one row each, so row 1 is the loss.
    QTRY_COMPARE(f.shownRows(), 4);
    QCOMPARE(f.shownRow(1).last(), QStringLiteral("zařízení odpojeno COM1 (/dev/ttyUSB0)"));
  }

  void pauseHoldsTheTableAndClearEmptiesIt() {
    MonitorFixture f;
    f.openMonitor();
    f.traffic().terminalSent(numbered(1));
    QTRY_COMPARE(f.shownRows(), 1);

    QPushButton& pause = f.button("PauseButton");
    QTest::mouseClick(&pause, Qt::LeftButton);
    QCOMPARE(pause.text(), QStringLiteral("Pokračovat"));
    f.traffic().terminalSent(numbered(2));
    f.traffic().terminalSent(numbered(3));
    // Gives the table its chance to take the two new rows, which a paused table must not do.
    QCoreApplication::processEvents();
    QCOMPARE(f.shownRows(), 1);

    QTest::mouseClick(&pause, Qt::LeftButton);
    QCOMPARE(pause.text(), QStringLiteral("Pozastavit"));
    // The rows held back during the pause are not lost: frames 2 and 3 join frame 1, which puts
    // frame 3 in row 2.
    QTRY_COMPARE(f.shownRows(), 3);
    QCOMPARE(f.shownRow(2).at(2), numberedHex(3));

    QTest::mouseClick(&f.button("ClearButton"), Qt::LeftButton);
    QCOMPARE(f.shownRows(), 0);
    f.traffic().terminalSent(numbered(4));
    QTRY_COMPARE(f.shownRows(), 1);
    QCOMPARE(f.shownRow(0).at(2), numberedHex(4));
  }

  void savingWritesTheTablesCsvText() {
    struct Case {
      const char* name;
      bool intoMissingDirectory;
    };
    // Each case gets a fixture of its own, so the rows and boxes of one do not reach the other.
    for (const Case& c : {Case{"a file of its own", false}, Case{"a missing directory", true}}) {
      MonitorFixture f;
      // This closer and FileDialogAnswer both watch the active modal widget, but each reacts only
      // to its own kind of dialog.
      MessageBoxCloser boxes;
      testing::TempDir dir;
      f.openMonitor();
      f.traffic().requestSent(kPoll);
      f.receive(kSpoiledReply);
      const char* name = c.intoMissingDirectory ? "missing/provoz.csv" : "provoz.csv";
      const std::filesystem::path path = dir.path() / name;

      FileDialogAnswer answer(dir.path(), QString::fromLatin1(name));
      // Returns after the file dialog and any message box have closed, so the results can be
      // checked at once.
      QTest::mouseClick(&f.button("SaveButton"), Qt::LeftButton);
      if (c.intoMissingDirectory) {
        QVERIFY2(!std::filesystem::exists(path), c.name);
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Soubor %1 se nepodařilo uložit.").arg(path.c_str())});
      } else {
        QVERIFY2(boxes.texts.isEmpty(), c.name);
        QCOMPARE(testing::readBytes(path), f.monitor().rows().csvText());
      }
    }
  }

  void theTableKeepsTheLastRowsAndTheReadersPlace() {
    MonitorFixture f;
    QTableView& table = f.openMonitor();
    constexpr int kKept = static_cast<int>(MonitorRows::kDefaultCapacity);
    // Fills the table exactly to its capacity, so that each further row pushes out the oldest.
    for (int n = 0; n < kKept; ++n) f.traffic().terminalSent(numbered(n));
    QTRY_COMPARE(f.shownRows(), kKept);
    // Following the newest row.
    QCOMPARE(table.verticalScrollBar()->value(), table.verticalScrollBar()->maximum());

    for (int n = kKept; n < kKept + 50; ++n) f.traffic().terminalSent(numbered(n));
    // Waits on the first row's content, because the row count stays at the capacity and would not
    // show that the new rows have come. Fifty more rows push out frames 0 to 49.
    QTRY_COMPARE(f.shownRow(0).at(2), numberedHex(50));
    QCOMPARE(f.shownRows(), kKept);
    QCOMPARE(f.shownRow(kKept - 1).at(2), numberedHex(kKept + 49));
    QTRY_COMPARE(table.verticalScrollBar()->value(), table.verticalScrollBar()->maximum());

    // Scrolled back to read, the operator keeps the rows in view while older ones leave.
    table.verticalScrollBar()->setValue(100);
    const QString readRow = f.shownRow(table.rowAt(0)).at(2);
    for (int n = kKept + 50; n < kKept + 70; ++n) f.traffic().terminalSent(numbered(n));
    QTRY_COMPARE(f.shownRow(0).at(2), numberedHex(70));
    // The bar counts rows. Twenty rows have left at the top, so the place moves from 100 to 80 and
    // the row in view stays frame 150: 50 + 100 before, 70 + 80 after.
    QCOMPARE(table.verticalScrollBar()->value(), 80);
    QCOMPARE(f.shownRow(table.rowAt(0)).at(2), readRow);
  }
};

}  // namespace quellarn

// Supplies the application object that the windows need and runs the private slots in the order
// they are declared.
QTEST_MAIN(quellarn::TrafficWindowTest)
#include "traffic_window_test.moc"
