#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "fast_timers_loop.h"
#include "gui/program_window.h"
#include "gui/qt_event_loop.h"
#include "gui/screen_text.h"
#include "message_box_closer.h"
#include "platform/clock.h"
#include "platform/cp1250.h"
#include "shown_text.h"
#include "support/file_bytes.h"
#include "support/form_fixture.h"
#include "window/form_description.h"

namespace quellarn {
namespace {

using testing::readBytes;
using testing::writeBytes;

constexpr const char* kAssignmentFiles[] = {"rozSQLpracovnik.txt", "rozSQLkobka.txt", "rozSQLlinka.txt"};

// The program's window on Qt's loop over a site whose web application has assigned worker 7 to cubicle 7 and
// line 7, on a machine without serial ports.
struct ProgramFixture {
  enum class Exchange { Present, Missing };

  explicit ProgramFixture(EventLoop& loop, Exchange exchange = Exchange::Present) {
    site.quietSite();
    for (const char* name : kAssignmentFiles) writeBytes(site.exchangeDir.path() / name, "7");
    const std::string exchangeDir = site.exchangeDir.dir() + (exchange == Exchange::Missing ? "missing/" : "");
    window = std::make_unique<ProgramWindow>(
        FormServices{loop, clock, site.wallClock, site.echo, exchangeDir, FormPlatform::noPorts});
  }

  TForm1& form() { return window->form(); }
  FormView& view() { return window->view(); }
  template <typename Widget>
  Widget* widget(std::string_view name) {
    auto* found = view().findChild<Widget*>(descriptionText(name));
    if (found == nullptr) qFatal("no widget %s of that type", std::string(name).c_str());
    return found;
  }
  std::string assignmentFile(const char* name) const { return readBytes(site.exchangeDir.path() / name); }

  FormPlatform site;
  SteadyClock clock;
  std::unique_ptr<ProgramWindow> window;
};

// The window shown on Qt's loop, with every message box pressed away and kept.
struct ShownProgram {
  ShownProgram() {
    fixture.view().show();
    if (!QTest::qWaitForWindowExposed(&fixture.view())) qFatal("the window did not come up");
  }

  QtEventLoop loop{descriptionText(form1Description().caption)};
  MessageBoxCloser boxes;
  ProgramFixture fixture{loop};
};

// Runs the loop as the program does, with `act` as its first event; a loop still running after two seconds is
// ended with 1.
int runLoopAfter(const std::function<void()>& act) {
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  watchdog.start(2000);
  QTimer::singleShot(0, act);
  return QApplication::exec();
}

}  // namespace

class ProgramWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void theWindowComesUpInItsStartUpState() {
    ShownProgram p;
    ProgramFixture& f = p.fixture;

    struct Shown {
      const char* control;
      const char* text;
    };
    const Shown rows[] = {
        {"Label18", "COM je uzavřen...."},
        {"Edit2", "00"}, {"Edit3", "00"}, {"Edit6", "0000"}, {"Edit7", "00"},
        // Edit10 ends as "00" only because Edit11 is written after it.
        {"Edit10", "00"}, {"Edit11", "0000"}, {"Edit22", "00"}, {"Edit23", "0"}, {"Edit24", "00"},
        {"Edit12", "7"}, {"Edit13", "7"}, {"Edit14", "7"},
        {"Edit15", ""}, {"Edit16", "0"}, {"Memo6", ""}, {"Memo1", ""}, {"Memo5", ""}, {"Edit1", ""},
        // No port found: nothing selected, the design text stays.
        {"ComboBox1", "ComboBox1"},
        {"ComboBox2", "9600"}, {"ComboBox3", "1"}, {"ComboBox4", "Žádná"}, {"ComboBox5", "8"},
    };
    QStringList wrong;
    for (const Shown& row : rows) {
      const QString shown = shownText(*f.widget<QWidget>(row.control));
      if (shown != QString::fromUtf8(row.text)) {
        wrong << QString::fromUtf8(row.control) + QStringLiteral(": ") + shown;
      }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; ")));

    QVERIFY(!f.widget<QWidget>("GroupBox3")->isEnabled());
    QVERIFY(!f.widget<QWidget>("Edit1")->isEnabled());
    QVERIFY(!f.widget<QWidget>("Button4")->isEnabled());
    QVERIFY(f.widget<QWidget>("Button3")->isEnabled());
    QVERIFY(f.widget<QWidget>("GroupBox1")->isEnabled());
    QVERIFY(p.boxes.texts.isEmpty());
  }

  void connectingWithoutAPortSaysItIsNotOpen() {
    ShownProgram p;
    ProgramFixture& f = p.fixture;

    QTest::mouseClick(f.widget<QPushButton>("Button3"), Qt::LeftButton);
    QCOMPARE(f.widget<QLabel>("Label18")->text(), QStringLiteral(" Není otevřen"));
    QCOMPARE(f.form().portStatus.Caption(), cp1250(" Není otevřen"));
    // Still the state of no port open.
    QVERIFY(f.widget<QWidget>("Button3")->isEnabled());
    QVERIFY(!f.widget<QWidget>("Button4")->isEnabled());
    QVERIFY(!f.widget<QWidget>("GroupBox3")->isEnabled());
    QVERIFY(p.boxes.texts.isEmpty());
  }

  void quitWritesTheQuitStepAndEndsTheLoopWithoutClosingTheWindow() {
    ShownProgram p;
    ProgramFixture& f = p.fixture;

    const int exitCode = runLoopAfter([&] { QTest::mouseClick(f.widget<QPushButton>("Button5"), Qt::LeftButton); });
    QCOMPARE(exitCode, 0);
    for (const char* name : kAssignmentFiles) QCOMPARE(f.assignmentFile(name), std::string("0"));
    // The close path did not run.
    QVERIFY(f.view().isVisible());
    QVERIFY(p.boxes.texts.isEmpty());
  }

  void quitShowsEveryFailedResetBeforeTheLoopEnds() {
    ShownProgram p;
    ProgramFixture& f = p.fixture;
    // The web application's files have become directories since start-up: none of them can be written.
    for (const char* name : kAssignmentFiles) {
      std::filesystem::remove(f.site.exchangeDir.path() / name);
      std::filesystem::create_directory(f.site.exchangeDir.path() / name);
    }

    const int exitCode = runLoopAfter([&] { QTest::mouseClick(f.widget<QPushButton>("Button5"), Qt::LeftButton); });
    QCOMPARE(exitCode, 0);
    QCOMPARE(p.boxes.texts, QStringList(3, QStringLiteral("Soubor text.txt se nepodařilo otevřít.")));
    QVERIFY(f.view().isVisible());
  }

  void closingTheWindowEndsTheLoopWithoutTheQuitStep() {
    ShownProgram p;
    ProgramFixture& f = p.fixture;

    const int exitCode = runLoopAfter([&] { f.view().close(); });
    QCOMPARE(exitCode, 0);
    for (const char* name : kAssignmentFiles) QCOMPARE(f.assignmentFile(name), std::string("7"));
    QVERIFY(!f.view().isVisible());
    QVERIFY(p.boxes.texts.isEmpty());
  }

  void startUpMessageBoxesLetBothTimersTick() {
    QtEventLoop qtLoop(descriptionText(form1Description().caption));
    FastTimersLoop loop(qtLoop);
    // Timer2 runs from the window's construction, so it is the first timer started; FormCreate switches Timer1 on
    // just before the exchange step that shows the boxes.
    constexpr std::size_t kTimer2 = 0;
    constexpr std::size_t kTimer1 = 1;
    QElapsedTimer sinceStart;
    sinceStart.start();
    bool firstBoxClosed = false;
    bool bothTickedUnderTheFirstBox = false;
    // The first box stays open until both timers have ticked under it (or, failing that, for five seconds).
    MessageBoxCloser boxes([&] {
      if (!firstBoxClosed) {
        bothTickedUnderTheFirstBox = loop.ticks(kTimer2) > 0 && loop.ticks(kTimer1) > 0;
        if (!bothTickedUnderTheFirstBox && sinceStart.elapsed() < 5000) return false;
        firstBoxClosed = true;
      }
      return true;
    });

    ProgramFixture f(loop, ProgramFixture::Exchange::Missing);
    QVERIFY(bothTickedUnderTheFirstBox);
    // The ticks polled the files: only a poll writes Edit25. Its failures are the text of the box still open, so
    // they stack no box of their own; the seven start-up boxes are all there is.
    QCOMPARE(f.widget<QLineEdit>("Edit25")->text(), QStringLiteral("0"));
    QCOMPARE(boxes.texts, QStringList(7, QStringLiteral("Soubor text.txt se nepodařilo otevřít.")));
    for (const char* field : {"Edit12", "Edit13", "Edit14"}) QCOMPARE(f.widget<QLineEdit>(field)->text(), QString());
  }
};

}  // namespace quellarn

QTEST_MAIN(quellarn::ProgramWindowTest)
#include "program_window_test.moc"
