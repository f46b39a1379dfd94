/*
 * Shows the monitor's rows and the link's health, with buttons to pause, clear and save. It hears
 * the table as its observer: appended rows, dropped rows and health changes ask the paced refresh
 * for a repaint while the window is visible, whereas a clearing goes to the model at once. The
 * refresh ends in showModel(), which brings the model level, sets the scroll bar and fills in the
 * health labels. Drops reach the model even while the window is hidden, since its row offset
 * depends on them.
 */
#include "gui/traffic_window.h"

#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/control_widgets.h"
#include "gui/screen_text.h"
#include "platform/control_description.h"
#include "traffic/traffic_text.h"

namespace quellarn {
namespace {

// Wide enough for the longest text a column usually shows, in its font.
int columnWidth(const QFont& font, const QString& sample) { return QFontMetrics(font).horizontalAdvance(sample) + 16; }

}  // namespace

TrafficWindow::TrafficWindow(MonitorRows& rows, std::chrono::milliseconds refreshSpacing)
    : rows_(rows), model_(rows), refresh_([this] { showModel(); }, refreshSpacing) {
  setObjectName(QStringLiteral("TrafficWindow"));
  setWindowTitle(QStringLiteral("Provoz linky"));
  setFont(fontOf(form1Description().fontHeight));

  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("TrafficTable"));
  // Set before the column widths below: a header ignores a width for a section it does not have
  // yet.
  table_->setModel(&model_);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Rows are counted by the scroll bar, so that rows leaving at the top can be made up for.
  table_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  table_->setWordWrap(false);
  // Rows of one height cost nothing to lay out, however many there are.
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  // The last column, the meaning, takes whatever width the others leave, so it is given none
  // below.
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setColumnWidth(MonitorTableModel::Time, columnWidth(font(), QStringLiteral("00:00:00.000")));
  table_->setColumnWidth(MonitorTableModel::Direction, columnWidth(font(), QStringLiteral("Směr")));
  table_->setColumnWidth(MonitorTableModel::Bytes, columnWidth(QFontDatabase::systemFont(QFontDatabase::FixedFont),
                                                               QStringLiteral("00 00 00 00 00 00 00 00 00 00 00")));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(healthPanel());
  layout->addWidget(table_, 1);
  layout->addWidget(buttonRow());
  resize(780, 520);

  // By now the table and the labels that a notice may lead to exist.
  rows_.setObserver(this);
  showHealth();
}

// The table outlives the window, as MonitorOpener declares it first, so it must forget this
// observer before the window is gone.
TrafficWindow::~TrafficWindow() { rows_.setObserver(nullptr); }

QWidget* TrafficWindow::healthPanel() {
  auto* panel = new QWidget(this);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  auto* stateName = new QLabel(QStringLiteral("Stav linky:"), panel);
  state_ = new QLabel(panel);
  state_->setObjectName(QStringLiteral("LinkState"));
  stateName->setBuddy(state_);
  grid->addWidget(stateName, 0, 0);
  grid->addWidget(state_, 0, 1, 1, -1);
  // Each figure's value is the buddy of its name.
  int column = 0;
  // The names are taken once, here; showHealth() later fills the values by position, so figures_
  // keeps the order of healthFigures().
  for (const auto& [name, value] : healthFigures(rows_.health())) {
    auto* nameLabel = new QLabel(screenText(name), panel);
    auto* valueLabel = new QLabel(panel);
    valueLabel->setMinimumWidth(columnWidth(font(), QStringLiteral("00:00:00.000")));
    nameLabel->setBuddy(valueLabel);
    grid->addWidget(nameLabel, 1, column++);
    grid->addWidget(valueLabel, 1, column++);
    figures_.push_back(valueLabel);
  }
  // `column` now stands one past the last label, so the spare width gathers there: with three
  // figures the labels fill columns 0 to 5 and column 6 stretches.
  grid->setColumnStretch(column, 1);
  return panel;
}

QWidget* TrafficWindow::buttonRow() {
  auto* row = new QWidget(this);
  auto* buttons = new QHBoxLayout(row);
  buttons->setContentsMargins(0, 0, 0, 0);
  pause_ = new QPushButton(QStringLiteral("Pozastavit"), row);
  pause_->setObjectName(QStringLiteral("PauseButton"));
  pause_->setCheckable(true);
  connect(pause_, &QPushButton::toggled, this, [this](bool paused) { pauseToggled(paused); });
  auto* clear = new QPushButton(QStringLiteral("Vymazat"), row);
  clear->setObjectName(QStringLiteral("ClearButton"));
  connect(clear, &QPushButton::clicked, this, [this] { rows_.clear(); });
  auto* save = new QPushButton(QStringLiteral("Uložit jako CSV…"), row);
  save->setObjectName(QStringLiteral("SaveButton"));
  connect(save, &QPushButton::clicked, this, [this] { saveAsCsv(); });
  buttons->addWidget(pause_);
  buttons->addWidget(clear);
  buttons->addStretch(1);
  buttons->addWidget(save);
  return row;
}

void TrafficWindow::showEvent(QShowEvent* event) {
  // Hidden, the window followed nothing; it opens level with the table.
  refresh_.showNow();
  QWidget::showEvent(event);
}

// The count is not needed: catchUp() compares the table's size with what the view knows.
void TrafficWindow::rowsAppended(std::size_t) {
  if (isVisible()) refresh_.changed();
}

void TrafficWindow::rowsDropped(std::size_t count) {
  // If 30 of 100 shown rows drop while the window is hidden, the next show takes exactly those 30
  // off the top.
  model_.rowsDropped(count);
  if (isVisible()) refresh_.changed();
}

void TrafficWindow::rowsCleared() { model_.rowsCleared(); }

void TrafficWindow::healthChanged(const LinkHealth&) {
  if (isVisible()) refresh_.changed();
}

void TrafficWindow::showModel() {
  QScrollBar& bar = *table_->verticalScrollBar();
  // Read before catchUp(), since the removal and insertion change the bar's range. A table that
  // fits without scrolling has value and maximum both 0 and so counts as following.
  const bool followingNewest = bar.value() == bar.maximum();
  const int top = bar.value();
  const int removed = model_.catchUp();
  if (followingNewest) {
    table_->scrollToBottom();
  } else {
    // The rows the operator reads stay where they are while older ones leave.
    bar.setValue(std::max(0, top - removed));
  }
  showHealth();
}

void TrafficWindow::showHealth() {
  const LinkHealth& health = rows_.health();
  state_->setText(screenText(linkStateText(health)));
  const auto figures = healthFigures(health);
  // Bounded by both lists, so a differing number of figures leaves labels unfilled rather than
  // reading past an end.
  for (std::size_t i = 0; i < figures.size() && i < figures_.size(); ++i) {
    figures_[i]->setText(screenText(figures[i].second));
  }
}

void TrafficWindow::pauseToggled(bool paused) {
  rows_.setPaused(paused);
  // The label names what the next press will do, not the present state.
  pause_->setText(paused ? QStringLiteral("Pokračovat") : QStringLiteral("Pozastavit"));
}

void TrafficWindow::saveAsCsv() {
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Uložit provoz linky jako CSV"),
                                                    QStringLiteral("provoz-linky.csv"),
                                                    QStringLiteral("Soubory CSV (*.csv)"));
  // An empty path means the operator cancelled the dialog.
  if (path.isEmpty()) return;
  // Taken after the dialog closes, so the file holds the rows as they stand then, not as they
  // stood at the click.
  const std::string text = rows_.csvText();
  const auto size = static_cast<qint64>(text.size());
  // Written whole or not at all: a file that was there stays as it was when the write fails.
  QSaveFile file(path);
  // A write cut short counts as a failure too. The new content replaces the old file in commit();
  // without it, QSaveFile discards what was written when it goes out of scope.
  if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), size) != size || !file.commit()) {
    QMessageBox::warning(this, windowTitle(),
                         QStringLiteral("Soubor %1 se nepodařilo uložit.").arg(QDir::toNativeSeparators(path)));
  }
}

}  // namespace quellarn
