// quellarn.exe from outside, as a site PC runs it: --headless on COM5 with its settings in an %APPDATA% of the test's
// own, no display anywhere, while the test plays slave 1 on COM6 at the cable's other end.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/system_serial_device.h"
#include "sim/site_engine.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "windows_child.h"
#include "within.h"

namespace quellarn {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock;
using testing::within;
using testing::WindowsChild;

const fs::path kProgram = testing::onDriveZ(QUELLARN_PROGRAM);
// Poll, card read and coil command go out at three ticks of the 5-second timer.
constexpr auto kCardRoadTime = 40s;
// The status file is written every 5 seconds.
constexpr auto kStatusTime = 15s;
// Worker 100 assigned to cubicle 1 and line 1.
struct AssignmentFile {
  const char* name;
  const char* holds;
};
constexpr AssignmentFile kAssignment[] = {{"rozSQLpracovnik.txt", "100"}, {"rozSQLkobka.txt", "1"}, {"rozSQLlinka.txt", "1"}};

// Slave 1 on COM6, on a thread of its own: it cuts requests out of what arrives and answers them.
class SlaveOnCom6 {
 public:
  SlaveOnCom6() {
    SerialResult<std::unique_ptr<SerialDevice>> opened = openSerialDevice("\\\\.\\COM6", {});
    if (!opened.ok()) return;
    device_ = std::move(opened.value());
    thread_ = std::thread([this] { serve(); });
  }
  ~SlaveOnCom6() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

  bool opened() const { return device_ != nullptr; }
  void presentCard(const char* card) {
    const std::lock_guard lock(mutex_);
    engine_.slave().presentCard(card);
  }
  bool coil(int number) {
    const std::lock_guard lock(mutex_);
    return engine_.slave().coil(number);
  }

 private:
  void serve() {
    while (!stop_) {
      // Comes back after the port's read time-out on a quiet line.
      const std::optional<std::uint8_t> byte = device_->readByte();
      std::vector<std::uint8_t> replies;
      {
        const std::lock_guard lock(mutex_);
        const sim::SimTime now = sim::monotonicNow();
        if (byte) replies = engine_.receive(std::span(&*byte, 1), now);
        const std::vector<std::uint8_t> late = engine_.expire(now);
        replies.insert(replies.end(), late.begin(), late.end());
      }
      if (!replies.empty()) device_->write(replies);
    }
  }

  std::unique_ptr<SerialDevice> device_;
  std::mutex mutex_;
  sim::SiteEngine engine_;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

// Ctrl+C reaches every program on the console; the test itself goes on.
BOOL WINAPI keepRunning(DWORD) { return TRUE; }

// A console of the test's own, shared with the program, so that Ctrl+C can be given to it; its settings file under
// an %APPDATA% of the test's own, naming the site's exchange directory, COM5 and the status file.
class HeadlessOnCom5 : public ::testing::Test {
 protected:
  HeadlessOnCom5() {
    ::FreeConsole();
    ::AllocConsole();
    ::SetConsoleCtrlHandler(keepRunning, TRUE);
    fs::create_directories(scratch_.path() / "AppData" / "quellarn");
    fs::create_directories(site());
    ::SetEnvironmentVariableW(L"APPDATA", (scratch_.path() / "AppData").c_str());
    // The web application's files: no end of work, and the alarm acknowledged, as between alarms.
    for (const AssignmentFile& file : kAssignment) testing::writeBytes(site() / file.name, file.holds);
    for (const char* name : {"ukonceni.txt", "ukoncenit.txt", "ukoncenik.txt", "ukoncenil.txt"}) {
      testing::writeBytes(site() / name, "0");
    }
    testing::writeBytes(site() / "poplach.txt", "2");
    testing::writeBytes(scratch_.path() / "AppData" / "quellarn" / "quellarn.ini",
                        "[General]\r\nExchangeDir=" + site().string() + "\\\r\n[Line]\r\nPort=COM5\r\nBaud=9600\r\n" +
                            "[Log]\r\nStatus=" + status().string() + "\r\n");
  }
  ~HeadlessOnCom5() override { ::SetConsoleCtrlHandler(keepRunning, FALSE); }

  fs::path site() const { return scratch_.path() / "site"; }
  fs::path status() const { return scratch_.path() / "status.json"; }
  bool statusHolds(const std::string& part) const {
    return testing::readBytes(status()).find(part) != std::string::npos;
  }

  testing::TempDir scratch_;
  SlaveOnCom6 slave_;
};

TEST_F(HeadlessOnCom5, TheCardRoadEndsInCoilOneOnAndCtrlCEndsItTheWayTheCloseBoxDoes) {
  ASSERT_TRUE(slave_.opened()) << "COM6 did not open: is the cable laid?";
  WindowsChild program(kProgram, {L"quellarn", L"--headless"});
  ASSERT_TRUE(program.started());
  slave_.presentCard("16324739");
  ASSERT_TRUE(within(kCardRoadTime, [&] { return slave_.coil(1); })) << program.output();
  ASSERT_TRUE(within(kStatusTime, [&] { return statusHolds(R"("coil":1,"on":true})"); }))
      << testing::readBytes(status());
  EXPECT_TRUE(statusHolds(R"("running":true,"link":{"state":"open","port":"COM5",)")) << testing::readBytes(status());
  EXPECT_TRUE(statusHolds(R"("card":"16324739","worker":100})")) << testing::readBytes(status());

  const auto asked = SteadyTime::now();
  ASSERT_TRUE(::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
  EXPECT_EQ(program.wait(10s), std::optional<DWORD>(0)) << program.output();
  EXPECT_LT(SteadyTime::now() - asked, 1s);
  for (const AssignmentFile& file : kAssignment) EXPECT_EQ(testing::readBytes(site() / file.name), file.holds) << file.name;
  EXPECT_TRUE(statusHolds(R"("running":false,)")) << testing::readBytes(status());
  EXPECT_EQ(program.output().find("quellarn: "), std::string::npos) << "nothing went wrong: " << program.output();
}

// Run by the test without a display: nothing here may need one.
TEST(QuellarnExe, AnswersVersionAndHelpWithoutADisplay) {
  ASSERT_EQ(::GetEnvironmentVariableW(L"DISPLAY", nullptr, 0), 0u) << "the test runs with a display";
  WindowsChild version(kProgram, {L"quellarn", L"--version"});
  EXPECT_EQ(version.wait(30s), std::optional<DWORD>(0));
  EXPECT_EQ(version.output(), "quellarn " QUELLARN_VERSION "\r\n");
  WindowsChild help(kProgram, {L"quellarn", L"--help"});
  EXPECT_EQ(help.wait(30s), std::optional<DWORD>(0));
  EXPECT_NE(help.output().find("  --headless"), std::string::npos) << help.output();
}

}  // namespace
}  // namespace quellarn
