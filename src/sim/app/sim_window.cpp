/*
 * Shows the simulated site in a Qt window and runs its serial service from the same event loop. A
 * notifier on the service's descriptor and a single-shot timer drive the service, and the coil
 * lamps are redrawn after each step. Operator buttons change the slave or the web application
 * through a common wrapper, which then refreshes the reader and export displays. Exceptions from
 * these steps end up as text in the status label. Frames reach the log table through a listener
 * that the window sets on the engine's log and removes when it is destroyed.
 */
#include "sim/app/sim_window.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSocketNotifier>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <array>
#include <exception>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include "sim/command_interpreter.h"
#include "sim/window_place.h"
#include "window/form_description.h"

namespace quellarn::sim {
namespace {

constexpr std::array<const char*, 3> kShippedCards{"16324739", "16320958", "16319347"};
constexpr int kExportRefreshMs = 1000;
// Caps the table at the frame log's default capacity, so a long run does not grow it without end.
constexpr int kLogRows = static_cast<int>(FrameLog::kDefaultCapacity);

QString textOf(const std::string& text) { return QString::fromStdString(visibleText(text)); }

// The table is created without a parent; the layout of the group it is added to gives it one, and
// with it an owner.
QTableWidget* tableWith(const QStringList& headers) {
  auto* table = new QTableWidget(0, static_cast<int>(headers.size()));
  table->setHorizontalHeaderLabels(headers);
  table->horizontalHeader()->setStretchLastSection(true);
  table->verticalHeader()->setVisible(false);
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return table;
}

void appendRow(QTableWidget& table, const QStringList& cells) {
  const int row = table.rowCount();
  table.insertRow(row);
  // The table takes ownership of each item, so removing or clearing rows also frees them.
  for (int column = 0; column < cells.size(); ++column) table.setItem(row, column, new QTableWidgetItem(cells[column]));
}

// Holds references to the service, engine and web application, which must outlive the window. The
// raw widget pointers own nothing: the widgets belong to their Qt parents and go with the window.
class SimWindow : public QWidget {
 public:
  // The groups are built first because they set the label, lamp and table pointers that the
  // listener, the notifiers and the first refresh use without a check.
  SimWindow(TerminalService& service, SiteEngine& engine, WebApplication& web, SimTime origin, int stopFd,
            std::optional<std::string> screenshot)
      : service_(service), engine_(engine), web_(web), origin_(origin), screenshot_(std::move(screenshot)) {
    setWindowTitle(QString::fromStdString("quellarn-sim: " + service.devicePath()));
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QString::fromStdString("device: " + service.devicePath())));
    left->addWidget(coilsGroup());
    left->addWidget(readerGroup());
    left->addWidget(webApplicationGroup());
    left->addStretch();
    status_ = new QLabel;
    status_->setWordWrap(true);
    left->addWidget(status_);
    auto* right = new QVBoxLayout;
    right->addWidget(exportGroup(), 1);
    right->addWidget(logGroup(), 2);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // The listener captures this window, so it must not stay set beyond the window's life. By now
    // logGroup() has created the table it appends to.
    engine_.log().setListener([this](const LogEntry& entry) { showLogEntry(entry); });
    // The notifier fires again while unread input remains, so the service step has to consume what
    // has arrived.
    auto* line = new QSocketNotifier(service_.fd(), QSocketNotifier::Read, this);
    connect(line, &QSocketNotifier::activated, this, [this] { serve(&TerminalService::serveReadable); });
    // One shot per deadline: serve() works out the next one after every step and starts the timer
    // again.
    expiry_.setSingleShot(true);
    connect(&expiry_, &QTimer::timeout, this, [this] { serve(&TerminalService::serveDeadline); });
    // The stop request arrives as a readable descriptor, so saving and quitting run in the event
    // loop, not in a signal handler.
    auto* stop = new QSocketNotifier(stopFd, QSocketNotifier::Read, this);
    connect(stop, &QSocketNotifier::activated, this, [this] {
      if (screenshot_) saveScreen(*screenshot_);
      QApplication::quit();
    });
    // The export is read again on a timer, since the system that writes it gives this window no
    // notice of a change.
    auto* exportRefresh = new QTimer(this);
    connect(exportRefresh, &QTimer::timeout, this, [this] { showExport(); });
    exportRefresh->start(kExportRefreshMs);
    showCoils();
    showReader();
    showExport();
  }

  // The engine lives on after the window; an entry logged later would otherwise call into a
  // destroyed object.
  ~SimWindow() override { engine_.log().setListener(nullptr); }

 private:
  QGroupBox* coilsGroup() {
    auto* group = new QGroupBox("Coils of slave 1");
    auto* grid = new QGridLayout(group);
    for (int coil = 1; coil <= SlaveState::kCoilCount; ++coil) {
      auto* lamp = new QLabel;
      lamp->setFixedSize(18, 18);
      const QString name = coil == SlaveState::kAlarmCoil ? QString("13 alarm") : QString::number(coil);
      // Coils count from 1, lamps and grid cells from 0. Four coils share a row and each takes two
      // columns, lamp then name: coil 6 has index 5 and lands in row 1, columns 2 and 3.
      const int index = coil - 1;
      grid->addWidget(lamp, index / 4, (index % 4) * 2);
      grid->addWidget(new QLabel(name), index / 4, (index % 4) * 2 + 1);
      lamps_[static_cast<std::size_t>(index)] = lamp;
    }
    return group;
  }

  QGroupBox* readerGroup() {
    auto* group = new QGroupBox("Card reader (registers 2-4)");
    auto* layout = new QVBoxLayout(group);
    auto* shipped = new QHBoxLayout;
    for (const char* card : kShippedCards) {
      auto* button = new QPushButton(card);
      // The outer lambda copies the card pointer, which refers to a string literal and outlives
      // the loop. The inner one may capture by reference because act() runs it before returning.
      connect(button, &QPushButton::clicked, this, [this, card] { act([&] { engine_.slave().presentCard(card); }); });
      shipped->addWidget(button);
    }
    layout->addLayout(shipped);
    auto* own = new QHBoxLayout;
    auto* cardField = new QLineEdit;
    cardField->setPlaceholderText("card number, 8 digits");
    auto* present = new QPushButton("present");
    auto* remove = new QPushButton("remove");
    own->addWidget(cardField, 1);
    own->addWidget(present);
    own->addWidget(remove);
    layout->addLayout(own);
    reader_ = new QLabel;
    layout->addWidget(reader_);
    // The field is read at the click, so the card presented is the text as it stands then. An
    // exception from presentCard() shows in the status label.
    connect(present, &QPushButton::clicked, this,
            [this, cardField] { act([&] { engine_.slave().presentCard(cardField->text().toStdString()); }); });
    connect(remove, &QPushButton::clicked, this, [this] { act([&] { engine_.slave().removeCard(); }); });
    return group;
  }

  QGroupBox* webApplicationGroup() {
    auto* group = new QGroupBox(QString::fromStdString("Web application (" + web_.directory().string() + ")"));
    auto* form = new QFormLayout(group);
    auto* worker = new QLineEdit("100");
    auto* cubicle = new QLineEdit("1");
    auto* line = new QLineEdit("1");
    form->addRow("worker", worker);
    form->addRow("cubicle", cubicle);
    form->addRow("line", line);
    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const char* caption, std::function<void()> action) {
      auto* button = new QPushButton(caption);
      // The action is copied into the click handler, because the parameter is gone by the time a
      // button is pressed.
      connect(button, &QPushButton::clicked, this, [this, action] { act(action); });
      buttons->addWidget(button);
    };
    // Captured by value in the actions below together with the field pointers, so each click reads
    // the current texts, not the start-up ones.
    const auto text = [](QLineEdit* field) { return field->text().toStdString(); };
    addButton("assign", [=, this] { web_.assign(text(worker), text(cubicle), text(line)); });
    addButton("end of work", [=, this] { web_.endWork(text(worker)); });
    addButton("alarm on", [this] { web_.setAlarm(true); });
    addButton("alarm off", [this] { web_.setAlarm(false); });
    form->addRow(buttons);
    return group;
  }

  QGroupBox* exportGroup() {
    auto* group = new QGroupBox("Exported by the system");
    auto* layout = new QVBoxLayout(group);
    // The column order must match the cells showExport() passes to appendRow().
    exported_ = tableWith({"worker", "cubicle", "line", "stamp"});
    alarmFile_ = new QLabel;
    layout->addWidget(exported_);
    layout->addWidget(alarmFile_);
    return group;
  }

  QGroupBox* logGroup() {
    auto* group = new QGroupBox("Frames");
    auto* layout = new QVBoxLayout(group);
    // The column order must match the cells showLogEntry() passes to appendRow().
    log_ = tableWith({"time", "dir", "hex", "meaning"});
    log_->setWordWrap(false);
    log_->setColumnWidth(0, 70);
    log_->setColumnWidth(1, 40);
    log_->setColumnWidth(2, 300);
    layout->addWidget(log_);
    return group;
  }

  // Runs an operator action; what it refuses is shown, not thrown.
  void act(const std::function<void()>& action) {
    // Exceptions are caught here because Qt does not support letting them pass out of a slot into
    // its event loop.
    try {
      action();
      // Cleared only after success, so a refusal does not leave an older message standing as if it
      // were current.
      status_->clear();
    } catch (const std::exception& error) {
      status_->setText(QString::fromStdString(error.what()));
    }
    // Refreshed after a failure as well, as the action may have changed something before it threw.
    // A failing export read then puts its own message in the status label.
    showReader();
    showExport();
  }

  void serve(void (TerminalService::*step)(SimTime)) {
    // Both the notifier and the timer come through here with the step to run, so either one renews
    // the deadline and the lamps, even after an exception.
    try {
      (service_.*step)(monotonicNow());
    } catch (const std::exception& error) {
      status_->setText(QString::fromStdString(error.what()));
    }
    // The time is taken afresh, since the step itself may have taken a while. A delay of zero
    // still starts the timer, so a deadline already due runs from the event loop; a negative one
    // starts nothing. Starting a running timer replaces its old delay.
    const int delay = service_.millisecondsToDeadline(monotonicNow());
    if (delay >= 0) expiry_.start(delay);
    showCoils();
  }

  void showCoils() {
    for (int coil = 1; coil <= SlaveState::kCoilCount; ++coil) {
      const bool on = engine_.slave().coil(coil);
      // Grey when off, red for the alarm coil when on, green for the others.
      const char* colour = !on ? "#555" : coil == SlaveState::kAlarmCoil ? "#e33" : "#3d3";
      lamps_[static_cast<std::size_t>(coil - 1)]->setStyleSheet(
          QString("background: %1; border-radius: 9px; border: 1px solid #222;").arg(colour));
    }
  }

  void showReader() {
    const SlaveState& slave = engine_.slave();
    reader_->setText(slave.cardPresent() ? QString::fromStdString("card " + slave.lastCard() + " present")
                                         : QString("no card"));
  }

  void showExport() {
    try {
      // Read before the table is emptied, so a failed read leaves the previous rows on display.
      const SiteExport site = web_.readExport();
      exported_->setRowCount(0);
      for (const ExportRow& row : site.rows) {
        appendRow(*exported_, {textOf(row.worker), textOf(row.cubicle), textOf(row.line), textOf(row.stamp)});
      }
      // A file that does not exist is told apart from one that does, whatever its content.
      alarmFile_->setText("poplach.txt: " + (site.alarmFile ? textOf(*site.alarmFile) : QString("missing")));
    } catch (const std::exception& error) {
      status_->setText(QString::fromStdString(error.what()));
    }
  }

  // Before the quit, which closes the windows: the picture holds this window and whatever else is on the screen.
  static void saveScreen(const std::string& path) {
    // A failed save is only reported; the quit that follows goes ahead.
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(path), "PNG")) {
      std::cerr << "quellarn-sim: could not write " << path << '\n';
    }
  }

  void showLogEntry(const LogEntry& entry) {
    // Rows are appended at the bottom, so row 0 is the oldest and makes room for the new one.
    if (log_->rowCount() >= kLogRows) log_->removeRow(0);
    // Time since the program's origin in seconds: a difference of 1500 shows as "1.500".
    const double seconds = static_cast<double>((entry.time - origin_).count()) / 1000.0;
    appendRow(*log_, {QString::number(seconds, 'f', 3), entry.direction == Direction::Received ? "rx" : "tx",
                      QString::fromStdString(entry.hex), QString::fromStdString(entry.meaning)});
    log_->scrollToBottom();
  }

  TerminalService& service_;
  SiteEngine& engine_;
  WebApplication& web_;
  SimTime origin_;
  std::array<QLabel*, SlaveState::kCoilCount> lamps_{};
  QLabel* reader_ = nullptr;
  QLabel* status_ = nullptr;
  QTableWidget* exported_ = nullptr;
  QLabel* alarmFile_ = nullptr;
  QTableWidget* log_ = nullptr;
  QTimer expiry_;
  std::optional<std::string> screenshot_;
};

}  // namespace

int runWindow(int argc, char** argv, TerminalService& service, SiteEngine& engine, WebApplication& web, SimTime origin,
              int stopFd, const std::optional<std::string>& screenshot) {
  // Must exist before any widget and outlive them all; declared first, it is destroyed after the
  // window.
  QApplication application(argc, argv);
  SimWindow window(service, engine, web, origin, stopFd, screenshot);
  // Beside Quellarn's window, which always comes up at the same place: the simulator's buttons stay in view.
  const Place master = form1Description().place;
  // No screen is returned when the master's corner lies outside all of them; the primary one then
  // serves.
  QScreen* screen = QGuiApplication::screenAt(QPoint(master.left, master.top));
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  const QRect free = screen->availableGeometry();
  // 1100 by 650 is the size asked for; the size and position actually used both come from the
  // result.
  const Place place = placeBeside(master, {free.x(), free.y(), free.width(), free.height()}, 1100, 650);
  window.resize(place.width, place.height);
  window.move(place.left, place.top);
  window.show();
  return QApplication::exec();
}

}  // namespace quellarn::sim
