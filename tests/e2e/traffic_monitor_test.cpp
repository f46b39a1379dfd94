// The traffic monitor's table over the running site: what the simulator logs on its side of the line is what the
// monitor shows on the master's, frame for frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/cp1250.h"
#include "running_site.h"
#include "support/in_order.h"
#include "traffic/monitor_rows.h"

namespace quellarn::e2e {
namespace {

using Texts = std::vector<std::string>;

// The monitor's table as the Qt window would hold it, from just after the connect.
class MonitoredSite {
 public:
  explicit MonitoredSite(const std::vector<std::string>& simOptions = {}) : site(simOptions) {
    site.form().traffic().subscribe(rows);
  }
  ~MonitoredSite() { site.form().traffic().unsubscribe(rows); }

  // Every frame row as the simulator writes its log: "rx" for what the master sent, then the hex.
  Texts frameRows() const {
    Texts frames;
    for (const MonitorRow& row : rows.rows()) {
      if (row.direction && !row.hex.empty()) {
        frames.push_back((*row.direction == Direction::Sent ? "rx " : "tx ") + row.hex);
      }
    }
    return frames;
  }
  Texts meanings() const {
    Texts meanings;
    for (const MonitorRow& row : rows.rows()) meanings.push_back(utf8FromCp1250(row.meaning));
    return meanings;
  }
  bool shows(const std::string& meaning) const {
    const Texts all = meanings();
    return std::find(all.begin(), all.end(), meaning) != all.end();
  }
  Texts simulatorFrames() {
    Texts frames;
    for (const Frame& frame : site.frames()) frames.push_back(frame.direction + " " + frame.hex);
    return frames;
  }

  RunningSite site;
  MonitorRows rows;
};

TEST(TrafficMonitor, EveryFrameOfTheCardRoadIsShownInOrderWithItsDirectionHexAndMeaning) {
  MonitoredSite monitored({"--assign", "100", "1", "1"});
  monitored.site.sim("present 16324739");
  ASSERT_TRUE(monitored.site.runUntil([&] { return monitored.shows("cívka 1 zapnuta"); }, kCardRoadTime));

  const Texts shown = monitored.frameRows();
  const Texts logged = monitored.simulatorFrames();
  ASSERT_GE(shown.size(), 6U);
  // The simulator may already have logged a request whose reply the master has yet to take in, or the other way.
  const std::size_t common = std::min(shown.size(), logged.size());
  EXPECT_GE(common + 1, std::max(shown.size(), logged.size()));
  EXPECT_EQ(Texts(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(common)),
            Texts(logged.begin(), logged.begin() + static_cast<std::ptrdiff_t>(common)));

  const Texts meanings = monitored.meanings();
  EXPECT_TRUE(testing::inOrder(meanings, {"dotaz čtečky karet", "čtečka: karta přiložena", "čtení čísla karty",
                                 "načteno číslo karty 16324739", "zapnout cívku 1", "cívka 1 zapnuta"}))
      << ::testing::PrintToString(meanings);
  EXPECT_FALSE(monitored.shows("bez odpovědi"));
  EXPECT_FALSE(monitored.shows("CRC chybný"));
  const LinkHealth& health = monitored.site.form().traffic().health();
  EXPECT_EQ(health.state, LinkState::Open);
  EXPECT_EQ(health.crcErrors, 0U);
  EXPECT_EQ(health.noReply, 0U) << "the start-up's request to slave 0 is a broadcast";
  EXPECT_GE(health.replies, 3U);
}

TEST(TrafficMonitor, ABrokenReplyIsFlaggedAndARequestToASlaveThatIsNotThereIsMarked) {
  MonitoredSite monitored;
  ASSERT_TRUE(monitored.site.runUntil([&] { return monitored.shows("čtečka: bez karty"); }, kCardRoadTime));
  monitored.site.sim("spoil");
  ASSERT_TRUE(monitored.site.runUntil([&] { return monitored.shows("CRC chybný"); }, kCardRoadTime));
  const auto broken = std::find_if(monitored.rows.rows().begin(), monitored.rows.rows().end(),
                                   [](const MonitorRow& row) { return row.badCrc; });
  ASSERT_NE(broken, monitored.rows.rows().end());
  EXPECT_EQ(broken->hex, "01 03 02 00 01 79 7B");
  EXPECT_EQ(broken->direction, Direction::Received);

  // Slave 7 is not on the line: its request goes unanswered.
  TForm1& form = monitored.site.form();
  form.dispatch().run([&] {
    form.Edit3.setText("7");
    form.Button8.Click();
  });
  ASSERT_TRUE(monitored.site.runUntil([&] { return monitored.shows("bez odpovědi"); }, kCardRoadTime));
  const Texts meanings = monitored.meanings();
  EXPECT_TRUE(testing::inOrder(meanings, {"CRC chybný", "neznámý rámec", "bez odpovědi"})) << ::testing::PrintToString(meanings);
  const Texts shown = monitored.frameRows();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "rx 07 03 00 04 00 01 00 00 00 6C AD"), shown.end())
      << ::testing::PrintToString(shown);
  EXPECT_GE(form.traffic().health().noReply, 1U);
  EXPECT_EQ(form.traffic().health().crcErrors, 1U);
}

}  // namespace
}  // namespace quellarn::e2e
