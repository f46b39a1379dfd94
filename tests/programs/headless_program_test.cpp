// quellarn --headless from outside, as a service manager runs it: against quellarn-sim on its pseudo-terminal, with
// its settings in a folder of the test's own and no display anywhere.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../e2e/sim_answers.h"
#include "../sim/child_process.h"
#include "../sim/running_simulator.h"
#include "support/file_bytes.h"
#include "support/json_check.h"
#include "support/temp_dir.h"

namespace quellarn {
namespace {

using namespace std::chrono_literals;
using sim::testing::ChildErrors;
using sim::testing::ChildProcess;
using sim::testing::RunningSimulator;
using SystemClock = std::chrono::steady_clock;
using Texts = std::vector<std::string>;

// Poll, card read and coil command go out at three ticks of the 5-second timer.
constexpr auto kCardRoadTime = 40s;
constexpr auto kPatience = 10s;
constexpr const char* kAssignmentFiles[] = {"rozSQLpracovnik.txt", "rozSQLkobka.txt", "rozSQLlinka.txt"};
constexpr const char* kBoxLine = "quellarn: message box: Soubor text.txt se nepodařilo otevřít.";

// A folder for the program's settings and an exchange directory where the alarm stands acknowledged, as between
// alarms.
class HeadlessProgram : public ::testing::Test {
 protected:
  HeadlessProgram() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) ::unsetenv(name);
    std::filesystem::create_directories(scratch_.path() / "config" / "quellarn");
    std::filesystem::create_directories(site());
    testing::writeBytes(site() / "poplach.txt", "2");
    ::setenv("XDG_CONFIG_HOME", (scratch_.path() / "config").c_str(), 1);
  }

  std::filesystem::path site() const { return scratch_.path() / "site"; }
  std::filesystem::path settingsFile() const { return scratch_.path() / "config" / "quellarn" / "quellarn.ini"; }
  void writeSettings(const std::filesystem::path& exchangeDir, const std::string& device, const std::string& line) {
    std::ofstream(settingsFile()) << "[General]\nExchangeDir=" << exchangeDir.string() << "/\n[Ports]\nCOM1=" << device
                                  << "\n[Line]\n" << line;
  }

  // quellarn --headless; its standard output and error both come to the test.
  void start() { program_.emplace(Texts{QUELLARN_PROGRAM, "--headless"}, ChildErrors::IntoOutput); }
  ChildProcess& program() { return *program_; }

  // Reads what the program has written so far, waiting up to `patience` for the first line.
  void readOutput(std::chrono::milliseconds patience = 0ms) {
    while (const auto line = program().readLine(patience)) {
      output_.push_back(*line);
      patience = 0ms;
    }
  }
  Texts linesStartingWith(const std::string& prefix) const {
    Texts lines;
    for (const std::string& line : output_) {
      if (line.starts_with(prefix)) lines.push_back(line);
    }
    return lines;
  }
  // Runs until `condition` holds, checking about every 200 ms and reading the program's output meanwhile.
  bool runUntil(const std::function<bool()>& condition, std::chrono::seconds limit) {
    const auto deadline = SystemClock::now() + limit;
    while (!condition()) {
      if (SystemClock::now() >= deadline) return false;
      readOutput(200ms);
    }
    return true;
  }
  // The time from the signal until the program has ended, and its exit status.
  std::pair<std::chrono::milliseconds, int> endWith(int signal) {
    const auto asked = SystemClock::now();
    program().signal(signal);
    const int status = program().wait(kPatience);
    return {std::chrono::duration_cast<std::chrono::milliseconds>(SystemClock::now() - asked), status};
  }
  std::string mappedFiles() const {
    std::ifstream maps("/proc/" + std::to_string(program_->pid()) + "/maps");
    return {std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
  }

  testing::TempDir scratch_;
  std::optional<ChildProcess> program_;
  Texts output_;
};

TEST_F(HeadlessProgram, TheCardRoadEndsInCoilOneOnAndSigtermEndsItTheWayTheCloseBoxDoes) {
  RunningSimulator simulator(site(), {"--assign", "100", "1", "1"});
  writeSettings(site(), simulator.device(),
                "Port=COM1\nBaud=9600\nStopBits=1\nParity=none\nDataBits=8\nCheckParity=0\n");
  start();
  ASSERT_EQ(simulator.command("present 16324739").back(), "ok card 16324739 present");
  ASSERT_TRUE(runUntil([&] { return e2e::coilsOn(simulator.command("coils").back()) == std::set<int>{1}; },
                       kCardRoadTime))
      << "coils: " << simulator.command("coils").back();
  EXPECT_EQ(mappedFiles().find("libQt"), std::string::npos) << "the window toolkit is loaded";

  std::vector<std::string> assignmentsBefore;
  for (const char* name : kAssignmentFiles) assignmentsBefore.push_back(testing::readBytes(site() / name));
  EXPECT_EQ(assignmentsBefore, (Texts{"100", "1", "1"}));
  const auto [took, status] = endWith(SIGTERM);
  EXPECT_EQ(status, 0);
  EXPECT_LT(took, 1s);
  for (std::size_t i = 0; i < std::size(kAssignmentFiles); ++i) {
    EXPECT_EQ(testing::readBytes(site() / kAssignmentFiles[i]), assignmentsBefore[i]) << kAssignmentFiles[i];
  }
  readOutput();
  EXPECT_EQ(linesStartingWith("quellarn: "), Texts{}) << "nothing went wrong, nothing to say";
  EXPECT_EQ(simulator.quit(), 0);
}

// The monitoring files as a service keeps them: the status file follows the card road while it runs, and SIGTERM
// leaves both whole, the traffic log with everything the line carried up to the end.
TEST_F(HeadlessProgram, TheStatusFileFollowsTheCardRoadAndSigtermLeavesBothFilesWhole) {
  RunningSimulator simulator(site(), {"--assign", "100", "1", "1"});
  const std::filesystem::path log = scratch_.path() / "traffic.jsonl";
  const std::filesystem::path status = scratch_.path() / "status.json";
  writeSettings(site(), simulator.device(),
                "Port=COM1\n[Log]\nTraffic=" + log.string() + "\nStatus=" + status.string() + "\n");
  start();
  ASSERT_EQ(simulator.command("present 16324739").back(), "ok card 16324739 present");
  const auto statusHolds = [&](const std::string& part) {
    return testing::readBytes(status).find(part) != std::string::npos;
  };
  ASSERT_TRUE(runUntil([&] { return statusHolds(R"("lastCoil":{)") && statusHolds(R"("coil":1,"on":true})"); },
                       kCardRoadTime))
      << testing::readBytes(status);
  EXPECT_TRUE(statusHolds(R"("running":true,"link":{"state":"open","port":"COM1",)")) << testing::readBytes(status);
  EXPECT_TRUE(statusHolds(R"("card":"16324739","worker":100})")) << testing::readBytes(status);

  const auto [took, exitStatus] = endWith(SIGTERM);
  EXPECT_EQ(exitStatus, 0);
  EXPECT_LT(took, 1s);
  EXPECT_TRUE(testing::isJsonValue(testing::readBytes(status))) << testing::readBytes(status);
  EXPECT_TRUE(statusHolds(R"("running":false,)")) << testing::readBytes(status);
  const Texts lines = testing::jsonLines(testing::readBytes(log));
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find(R"("event":"open","port":"COM1")"), std::string::npos) << lines.front();
  // Every request the simulator took is in the log, the coil's command among them.
  int requests = 0;
  for (const std::string& line : lines) requests += line.find(R"("dir":"tx")") != std::string::npos;
  const std::vector<e2e::Frame> frames = e2e::framesOf(simulator.command("log 1000"));
  EXPECT_EQ(requests, std::count_if(frames.begin(), frames.end(), [](const e2e::Frame& f) { return f.direction == "rx"; }));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find(R"("meaning":"cívka 1 zapnuta")") != std::string::npos;
  }));
  EXPECT_EQ(simulator.quit(), 0);
}

// A service that has just been started shows at once that the line works: the first request does not wait for the
// poll timer's first tick, five seconds on.
TEST_F(HeadlessProgram, TheFirstRequestIsOnTheLineRightAfterTheStart) {
  RunningSimulator simulator(site());
  writeSettings(site(), simulator.device(), "Port=COM1\n");
  const auto started = SystemClock::now();
  start();
  ASSERT_TRUE(runUntil([&] { return simulator.command("log 1").back() != "ok frames=0"; }, 15s)) << "no request";
  // Before the tick's five seconds, with room for a loaded machine.
  EXPECT_LT(SystemClock::now() - started, 4s);
  EXPECT_EQ(endWith(SIGTERM).second, 0);
  EXPECT_EQ(simulator.quit(), 0);
}

// Ctrl+C in a terminal takes the same way out, also while the poller still waits for the first tick.
TEST_F(HeadlessProgram, SigintEndsItAsWell) {
  RunningSimulator simulator(site());
  writeSettings(site(), simulator.device(), "Port=COM1\n");
  start();
  ASSERT_TRUE(runUntil([&] { return simulator.command("log 1").back() != "ok frames=0"; }, 15s)) << "no request";
  const auto [took, status] = endWith(SIGINT);
  EXPECT_EQ(status, 0);
  EXPECT_LT(took, 1s);
  EXPECT_EQ(simulator.quit(), 0);
}

// A message box counts as closed once its line is written; the program goes on, and its timers with it.
TEST_F(HeadlessProgram, MessageBoxesAreLinesOnStandardErrorAndTheProgramGoesOn) {
  RunningSimulator simulator(site());
  writeSettings(scratch_.path() / "missing", simulator.device(), "Port=COM1\n");
  start();
  // Three sum files, three assignment files and ukonceni.txt at start; the rozSQL files again at the first poll.
  ASSERT_TRUE(runUntil([&] { return linesStartingWith(kBoxLine).size() >= 10; }, 15s))
      << linesStartingWith("quellarn: ").size() << " box lines";
  const auto [took, status] = endWith(SIGTERM);
  EXPECT_EQ(status, 0);
  EXPECT_LT(took, 1s);
  EXPECT_EQ(simulator.quit(), 0);
}

// A service manager starts it again later: the port may be an adapter that is not plugged in yet. A damaged line of
// the settings is named, and the window's own choice stands in for it.
TEST_F(HeadlessProgram, APortThatDoesNotOpenEndsItWithExitCodeOne) {
  writeSettings(site(), (scratch_.path() / "absent").string(), "Port=COM1\nParity=space\n");
  start();
  EXPECT_EQ(program().wait(kPatience), 1);
  readOutput();
  const std::string file = settingsFile().string();
  EXPECT_EQ(linesStartingWith(file), Texts{file + ":7: parity 'space' is not none, odd, even or mark"});
  EXPECT_EQ(linesStartingWith("quellarn: COM1 "),
            Texts{"quellarn: COM1 (" + (scratch_.path() / "absent").string() + "): not opened: device not found"});
  EXPECT_EQ(output_.back(), "quellarn: --headless: no port open: ending");
}

}  // namespace
}  // namespace quellarn
