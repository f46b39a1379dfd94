// The monitoring files of a running site: every frame between the master and the simulator in the traffic log, in
// order, and the status file following the card road.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "running_site.h"
#include "support/file_bytes.h"
#include "support/json_check.h"
#include "traffic/status_file.h"

namespace quellarn::e2e {
namespace {

using Lines = std::vector<std::string>;

// The value of the text member `name` in a line the traffic log writes; its texts hold no escaped quote here.
std::string member(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":\"";
  const std::size_t start = line.find(key);
  if (start == std::string::npos) return "<none>";
  return line.substr(start + key.size(), line.find('"', start + key.size()) - start - key.size());
}

// The hex of the frames in one direction, as the simulator logged them ("rx" is what it received).
Lines simHex(const std::vector<Frame>& frames, const std::string& direction) {
  Lines hex;
  for (const Frame& frame : frames) {
    if (frame.direction == direction) hex.push_back(frame.hex);
  }
  return hex;
}

// The hex of the frames the log holds in one direction, without the no-reply marks.
Lines logHex(const Lines& log, const std::string& direction) {
  Lines hex;
  for (const std::string& line : log) {
    if (member(line, "dir") == direction && member(line, "hex") != "") hex.push_back(member(line, "hex"));
  }
  return hex;
}

bool startsWithAll(const Lines& whole, const Lines& start) {
  return whole.size() >= start.size() && std::equal(start.begin(), start.end(), whole.begin());
}

TEST(MonitoringFilesOfTheSite, TheCardRoadIsInTheTrafficLogInOrderAndTheStatusFileFollowsIt) {
  quellarn::testing::TempDir files;
  const std::string logPath = (files.path() / "traffic.jsonl").string();
  const std::string statusPath = (files.path() / "status.json").string();
  std::vector<Frame> simFrames;
  {
    RunningSite site({"--assign", "100", "1", "1"},
                     LogSettings{.traffic = logPath, .trafficMaxMB = 10, .status = statusPath});
    site.sim("present 16324739");
    ASSERT_TRUE(site.runUntil([&] { return site.coilsOn() == std::set<int>{1}; }, kCardRoadTime));
    simFrames = site.frames();
    // The coil's acknowledgement may still be on its way to the master; the site ends once the log holds it.
    EXPECT_TRUE(site.runUntil(
        [&] {
          const std::string status = quellarn::testing::readBytes(statusPath);
          // The log's thread may be writing: only its whole lines count.
          const std::string written = quellarn::testing::readBytes(logPath);
          const Lines log = quellarn::testing::jsonLines(written.substr(0, written.rfind('\n') + 1));
          return status.find(R"("card":"16324739","worker":100})") != std::string::npos &&
                 status.find(R"("coil":1,"on":true})") != std::string::npos &&
                 startsWithAll(logHex(log, "rx"), simHex(simFrames, "tx"));
        },
        std::chrono::duration_cast<std::chrono::seconds>(StatusFile::kInterval) + std::chrono::seconds(2)))
        << quellarn::testing::readBytes(statusPath);
  }
  const Lines log = quellarn::testing::jsonLines(quellarn::testing::readBytes(logPath));

  ASSERT_FALSE(log.empty());
  EXPECT_EQ(member(log.front(), "event"), "open") << log.front();
  EXPECT_TRUE(startsWithAll(logHex(log, "tx"), simHex(simFrames, "rx"))) << "the master's requests";
  EXPECT_TRUE(startsWithAll(logHex(log, "rx"), simHex(simFrames, "tx"))) << "the slave's replies";
  Lines meanings;
  for (const std::string& line : log) meanings.push_back(member(line, "meaning"));
  const Lines road = {"dotaz čtečky karet", "čtečka: karta přiložena", "čtení čísla karty",
                      "načteno číslo karty 16324739", "cívka 1 zapnuta"};
  auto at = meanings.begin();
  for (const std::string& step : road) {
    at = std::find(at, meanings.end(), step);
    EXPECT_NE(at, meanings.end()) << "no \"" << step << "\" after the steps before it";
  }
  EXPECT_NE(quellarn::testing::readBytes(statusPath).find(R"("running":false,)"), std::string::npos);
}

}  // namespace
}  // namespace quellarn::e2e
