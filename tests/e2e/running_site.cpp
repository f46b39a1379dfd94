#include "running_site.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <fstream>

#include "gui/screen_text.h"
#include "window/form_description.h"

namespace quellarn::e2e {
namespace {

constexpr std::chrono::milliseconds kCheckInterval{1000};

std::filesystem::path exchangeDirIn(const quellarn::testing::TempDir& scratch) { return scratch.path() / "site"; }

// The site as it stands between alarms: poplach.txt holds the master's acknowledgement. (The simulator would
// otherwise write "0", an alarm-off request, and the first ticks would carry its coil command instead of the poll.)
std::filesystem::path acknowledgedSite(const quellarn::testing::TempDir& scratch) {
  const std::filesystem::path directory = exchangeDirIn(scratch);
  std::filesystem::create_directory(directory);
  std::ofstream(directory / "poplach.txt", std::ios::binary) << "2";
  return directory;
}

// COM1 is the simulator's device; lock files go to the scratch directory, not to the machine's lock directory.
SerialOptions locksIn(const quellarn::testing::TempDir& scratch) {
  SerialOptions options;
  options.lockDirectories = {scratch.path()};
  return options;
}

}  // namespace

RunningSite::RunningSite(const std::vector<std::string>& simOptions)
    : simulator_(acknowledgedSite(scratch_), simOptions),
      ports_(PortMap{{{1, simulator_.device()}}}, locksIn(scratch_)),
      loop_(descriptionText(form1Description().caption)) {
  form_ = std::make_unique<TForm1>(
      FormServices{loop_, clock_, wallClock_, echo_, exchangeDirIn(scratch_).string() + "/", ports_});
  form_->dispatch().run([this] { form_->FormCreate(form_.get()); });
  click(form_->connectButton);
  EXPECT_EQ(form_->portList.Text(), "COM1");
  EXPECT_FALSE(form_->connectButton.Enabled()) << "COM1 did not open: " << form_->portStatus.Caption();
}

RunningSite::~RunningSite() {
  form_->dispatch().run([this] { form_->FormClose(form_.get()); });
  // The workers may be waiting for the window thread; released, they end without it.
  loop_.releaseWorkers();
  form_.reset();
  EXPECT_TRUE(boxes_.texts.isEmpty()) << "message boxes: " << boxes_.texts.join(" | ").toStdString();
  EXPECT_EQ(simulator_.quit(), 0);
}

void RunningSite::click(TButton& button) {
  form_->dispatch().run([&] { button.Click(); });
}

std::vector<std::string> RunningSite::sim(const std::string& command) {
  std::vector<std::string> lines = simulator_.command(command);
  EXPECT_EQ(lines.back().rfind("ok", 0), 0U) << command << " -> " << lines.back();
  return lines;
}

std::set<int> RunningSite::coilsOn() { return e2e::coilsOn(sim("coils").back()); }

SiteExport RunningSite::exported() { return siteExportOf(sim("exported")); }

std::vector<Frame> RunningSite::frames() { return framesOf(sim("log 1000")); }

bool RunningSite::runUntil(const std::function<bool()>& condition, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    runFor(kCheckInterval);
  }
}

void RunningSite::runFor(std::chrono::milliseconds time) {
  QEventLoop waiting;
  QTimer::singleShot(time, &waiting, &QEventLoop::quit);
  waiting.exec();
}

}  // namespace quellarn::e2e
