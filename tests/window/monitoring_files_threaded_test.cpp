// The monitoring files of a window on a real line: the window's own receiver thread reads a pseudo-terminal on which
// the test plays slave 1; the traffic log's thread writes beside it.
#include "window/monitoring_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "serial/pty_ports.h"
#include "serial/swappable_device.h"
#include "support/file_bytes.h"
#include "support/json_check.h"
#include "support/temp_dir.h"
#include "traffic/recorded_line.h"
#include "traffic/traffic_frames.h"
#include "traffic/traffic_json.h"

namespace quellarn {
namespace {

using namespace quellarn::testing;
using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

// The window connected to COM1 with both files on, and what its traffic told, recorded beside them.
class FilesOnTheLine : public RecordedLine {
 public:
  // The files start before the connection is made; otherwise the log would miss the opening of the
  // link, which the tests expect as its first line.
  explicit FilesOnTheLine(SerialPorts& ports) : RecordedLine(ports) {
    files.emplace(form(), site.services(ports), LogSettings{.traffic = logPath(), .trafficMaxMB = 10, .status = statusPath()});
    connectPolling();
  }

  std::string logPath() const { return (dir.path() / "traffic.jsonl").string(); }
  std::string statusPath() const { return (dir.path() / "status.json").string(); }

  // Link events come from the receiver thread in their own time, so the count is waited for rather
  // than read once.
  bool eventsReach(std::size_t count) {
    return site.applyUntil([&] { return recorder.events.size() >= count; });
  }
  void send(PseudoTerminal& device) {
    form().operatorClick(form().Button8);
    // Takes the whole 11-byte request off the line, so the slave answers only after it has arrived
    // and the next read begins at a frame boundary.
    device.receive(11);
  }
  // Ends the files as the program does before the window goes, and gives the log's lines.
  Lines closedLog() {
    // The recorder leaves first, so nothing told while the files end gets into the lines the log
    // is compared with.
    form().traffic().unsubscribe(recorder);
    // Has to come before the read: ending the files completes the log and writes the last status,
    // with running set to false.
    files.reset();
    return jsonLines(readBytes(logPath()));
  }
  // What the monitor was told, each as the log writes it, in the order told: the link's opening, then the frames.
  Lines recordedLines() const {
    Lines lines;
    // Events are put before frames whatever their real order, so this matches a log only when no
    // link event follows the first frame.
    for (const LinkEvent& event : recorder.events) lines.push_back(trafficLogLine(event));
    for (const FrameRecord& frame : recorder.frames) lines.push_back(trafficLogLine(frame));
    return lines;
  }

  // Declared before the files so that it is destroyed after them, while they may still be writing
  // into the directory.
  TempDir dir;
  std::optional<MonitoringFiles> files;
};

bool contains(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

TEST(MonitoringFilesOnTheLine, TheLogHoldsEveryFrameTheMonitorSawAndTheStatusFollows) {
  PtyPorts ports;
  PseudoTerminal& slave = ports.com(1);
  FilesOnTheLine line(ports.ports());
  line.send(slave);
  slave.send(kCardWaiting);
  // Two frames per exchange, the request and its reply. Waiting here keeps the next request from
  // overtaking the reply.
  ASSERT_TRUE(line.framesReach(2));
  line.send(slave);
  slave.send(kCardNumber);
  ASSERT_TRUE(line.framesReach(4));
  line.send(slave);
  slave.send(spoilt(kReaderEmpty));
  ASSERT_TRUE(line.framesReach(6));
  line.send(slave);
  // The slave stays silent this time. Advancing the platform's clock lets the wait for a reply run
  // out, which is told as an eighth frame.
  line.site.platform.advance(600ms);
  ASSERT_EQ(line.recorder.frames.size(), 8U);
  line.site.platform.advance(StatusFile::kInterval);
  // Read before the files are closed, because closing replaces this status with the final one.
  const std::string status = readBytes(line.statusPath());

  const Lines log = line.closedLog();
  // Both sides are formatted by trafficLogLine(), so this proves completeness and order; the
  // checks below pin the wording itself.
  EXPECT_EQ(log, line.recordedLines());
  // One opening and eight frames, so frame n is log[n]. The indexing below relies on it.
  ASSERT_EQ(log.size(), 9U);
  const std::string device = "\"device\":\"" + slave.devicePath() + "\"";
  EXPECT_TRUE(contains(log[0], R"("event":"open","port":"COM1",)" + device)) << log[0];
  EXPECT_TRUE(contains(log[1], R"("dir":"tx","hex":"01 03 00 04 00 01 00 00 00 47 0D","bytes":11,"crc":"ok",)"
                               R"("slave":1,"function":3,"meaning":"dotaz čtečky karet"})"))
      << log[1];
  EXPECT_TRUE(contains(log[2], R"("dir":"rx","hex":"01 03 02 00 00 B8 44","bytes":7,"crc":"ok",)")) << log[2];
  EXPECT_TRUE(contains(log[3], R"("dir":"tx","hex":"01 03 00 02 00 02 00 00 00 47 2F",)")) << log[3];
  EXPECT_TRUE(contains(log[4], R"("dir":"rx","hex":"01 03 04 00 A3 F7 27 0C 3B","bytes":9,"crc":"ok",)"
                               R"("slave":1,"function":3,"meaning":"načteno číslo karty 16324739"})"))
      << log[4];
  // The last byte is the spoilt one: the Modbus CRC of 01 03 02 00 01 is sent as 79 84.
  EXPECT_TRUE(contains(log[6], R"("dir":"rx","hex":"01 03 02 00 01 79 7B","bytes":7,"crc":"bad",)"
                               R"("slave":1,"function":3,"meaning":"CRC chybný"})"))
      << log[6];
  // Silence is logged as a received frame without bytes, so its slave and function can only come
  // from the request.
  EXPECT_TRUE(contains(log[8], R"("dir":"rx","hex":"","bytes":0,"crc":"none","slave":1,"function":3,)"
                               R"("meaning":"bez odpovědi"})"))
      << log[8];

  EXPECT_TRUE(contains(status, R"("running":true,"link":{"state":"open","port":"COM1",)" + device)) << status;
  // The spoilt reply counts both as a reply and as a CRC error: three replies and one silence make
  // up the four requests.
  EXPECT_TRUE(contains(status, R"("requestsSent":4,"replies":3,"noReply":1,"crcErrors":1,)")) << status;
  EXPECT_TRUE(contains(status, R"("card":"16324739","worker":100})")) << status;
  const std::string last = readBytes(line.statusPath());
  EXPECT_TRUE(contains(last, R"("running":false,)")) << last;
  EXPECT_FALSE(contains(line.site.diagnostics.str(), "traffic log")) << line.site.diagnostics.str();
  EXPECT_FALSE(contains(line.site.diagnostics.str(), "status file")) << line.site.diagnostics.str();
}

TEST(MonitoringFilesOnTheLine, TheDevicePulledAndBroughtBackIsInTheLogAndTheStatus) {
  SwappableDevice device;
  FilesOnTheLine line(device.ports());
  device.device().hangUp();
  ASSERT_TRUE(line.eventsReach(2));
  line.site.platform.advance(StatusFile::kInterval);
  // Read while the device is still away, since the reopened link changes the status.
  const std::string status = readBytes(line.statusPath());
  device.replace();
  ASSERT_TRUE(line.eventsReach(3));

  const Lines log = line.closedLog();
  // Includes the closing brace, so the checks also prove that nothing follows the device in an
  // event's line.
  const std::string where = R"(,"port":"COM1","device":")" + device.linkPath() + "\"}";
  ASSERT_EQ(log.size(), 3U);
  EXPECT_TRUE(contains(log[0], R"("event":"open")" + where)) << log[0];
  EXPECT_TRUE(contains(log[1], R"("event":"gone")" + where)) << log[1];
  EXPECT_TRUE(contains(log[2], R"("event":"reopened")" + where)) << log[2];
  EXPECT_TRUE(contains(status, R"("link":{"state":"gone",)")) << status;
  EXPECT_TRUE(contains(readBytes(line.statusPath()), R"("link":{"state":"reopened",)"));
}

TEST(MonitoringFiles, NoneUnlessTheSettingsNameThem) {
  LineWindow site(FormPlatform::noPorts);
  // Counted beforehand because the window may have timers of its own; only a difference would
  // reveal a status file.
  const int timers = site.platform.activeTimers();
  const MonitoringFiles files(site.form(), site.services(), LogSettings{});
  EXPECT_EQ(site.platform.activeTimers(), timers) << "no status file";
  EXPECT_EQ(wakeUpsOfThread("traffic-log"), std::nullopt) << "no log's thread";
}

}  // namespace
}  // namespace quellarn
