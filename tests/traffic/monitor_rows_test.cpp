/*
 * Tests the table behind the traffic monitor: how a frame or a link event becomes a row of text,
 * how the table stays within its capacity, what pausing holds back and how the rows are saved as
 * CSV. ObserverCalls writes down the notifications as strings, so a test compares their order and
 * sizes at once. The frames differ by their second, which secondsOf reads back from the rows to
 * tell which of them stayed.
 */
#include "traffic/monitor_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp1250.h"
#include "traffic/traffic_frames.h"

namespace quellarn {
namespace {

using namespace quellarn::testing;
using Calls = std::vector<std::string>;

// A row shows the local time of day and the millisecond, so the UTC instant can stay at the epoch.
WallStamp at(int second, int millisecond) {
  return {std::chrono::sys_time<std::chrono::milliseconds>{}, {14, 5, second}, millisecond};
}

FrameRecord sentFrame(int second, const Bytes& bytes = kPoll) {
  FrameRecord record;
  record.time = at(second, 0);
  record.direction = Direction::Sent;
  record.bytes = bytes;
  record.crc = CrcCheck::Ok;
  record.meaning = cp1250("dotaz čtečky karet");
  return record;
}

class ObserverCalls final : public MonitorRows::Observer {
 public:
  void rowsAppended(std::size_t count) override { calls.push_back("appended " + std::to_string(count)); }
  void rowsDropped(std::size_t count) override { calls.push_back("dropped " + std::to_string(count)); }
  void rowsCleared() override { calls.push_back("cleared"); }
  void healthChanged(const LinkHealth& health) override {
    calls.push_back("health " + std::to_string(health.requestsSent));
  }
  Calls calls;
};

std::vector<int> secondsOf(const MonitorRows& rows) {
  std::vector<int> seconds;
  // In "14:05:03.000" the two characters from index 6 are "03", which gives 3.
  for (const MonitorRow& row : rows.rows()) seconds.push_back(std::stoi(row.time.substr(6, 2)));
  return seconds;
}

TEST(MonitorRow, OfAFrameAndOfALinkEvent) {
  FrameRecord reply;
  reply.time = at(9, 45);
  reply.direction = Direction::Received;
  reply.bytes = spoilt(kReaderEmpty);
  reply.crc = CrcCheck::Bad;
  reply.meaning = cp1250("CRC chybný");
  const MonitorRow row = monitorRow(reply);
  EXPECT_EQ(row.time, "14:05:09.045");
  EXPECT_EQ(row.direction, Direction::Received);
  // The reader's good answer ends in 79 84; spoilt inverts the last byte, and 0x84 ^ 0xFF is 0x7B.
  EXPECT_EQ(row.hex, "01 03 02 00 01 79 7B");
  EXPECT_EQ(utf8FromCp1250(row.meaning), "CRC chybný");
  EXPECT_TRUE(row.badCrc);
  EXPECT_FALSE(monitorRow(sentFrame(9)).badCrc);

  const MonitorRow event = monitorRow(LinkEvent{at(10, 0), LinkEventKind::Gone, "COM1", "/dev/ttyUSB0"});
  EXPECT_EQ(event.direction, std::nullopt);
  EXPECT_EQ(event.hex, "");
  EXPECT_EQ(utf8FromCp1250(event.meaning), "zařízení odpojeno COM1 (/dev/ttyUSB0)");
}

TEST(MonitorRows, KeepTheLastRowsAndSayWhichWent) {
  MonitorRows rows(3);
  ObserverCalls observer;
  rows.setObserver(&observer);
  for (int second = 0; second < 5; ++second) rows.frame(sentFrame(second));

  EXPECT_EQ(secondsOf(rows), (std::vector<int>{2, 3, 4}));
  // The fourth and fifth frames push out seconds 0 and 1. The drop is told before the append, so a
  // view that follows the calls never holds more than three rows.
  EXPECT_EQ(observer.calls, (Calls{"appended 1", "appended 1", "appended 1", "dropped 1", "appended 1", "dropped 1",
                                   "appended 1"}));
  EXPECT_EQ(MonitorRows::kDefaultCapacity, 10000U);
}

TEST(MonitorRows, PausedHoldTheLastOfWhatCameAndJoinItOnResuming) {
  MonitorRows rows(4);
  ObserverCalls observer;
  rows.setObserver(&observer);
  rows.frame(sentFrame(0));
  rows.frame(sentFrame(1));
  rows.setPaused(true);
  EXPECT_TRUE(rows.paused());
  // Five frames arrive during the pause but only four can be held, so second 2 is lost before the
  // table resumes.
  for (int second = 2; second < 7; ++second) rows.frame(sentFrame(second));
  EXPECT_EQ(secondsOf(rows), (std::vector<int>{0, 1})) << "the table stands still";

  observer.calls.clear();
  rows.setPaused(false);
  EXPECT_EQ(secondsOf(rows), (std::vector<int>{3, 4, 5, 6}));
  // The four held rows fill the whole capacity, so both old rows go, and the change is told as one
  // drop and one append instead of row by row.
  EXPECT_EQ(observer.calls, (Calls{"dropped 2", "appended 4"}));

  rows.setPaused(false);
  EXPECT_EQ(observer.calls.size(), 2U) << "resuming a running table changes nothing";
}

TEST(MonitorRows, ClearEmptiesTheTableAndWhatWasHeld) {
  MonitorRows rows;
  ObserverCalls observer;
  rows.setObserver(&observer);
  rows.frame(sentFrame(0));
  rows.setPaused(true);
  rows.frame(sentFrame(1));
  rows.clear();
  rows.setPaused(false);
  EXPECT_TRUE(rows.rows().empty());
  // Had clear left the held frame of second 1 alone, resuming would have added an "appended 1"
  // here. Resuming with nothing held tells the observer nothing.
  EXPECT_EQ(observer.calls, (Calls{"appended 1", "cleared"}));

  rows.clear();
  EXPECT_EQ(observer.calls.size(), 2U) << "an empty table is not cleared again";
}

TEST(MonitorRows, KeepTheLatestHealthForTheView) {
  MonitorRows rows;
  ObserverCalls observer;
  rows.setObserver(&observer);
  LinkHealth health;
  health.requestsSent = 7;
  rows.healthChanged(health);
  EXPECT_EQ(rows.health().requestsSent, 7U);
  EXPECT_EQ(observer.calls, (Calls{"health 7"}));
}

TEST(MonitorRows, AreSavedAsCsvInTheWindowsCodePage) {
  MonitorRows rows;
  rows.frame(sentFrame(9));
  FrameRecord odd = sentFrame(10, Bytes{0x41});
  odd.direction = Direction::Received;
  // The semicolon is the CSV separator, so this field has to be quoted and its own quotes doubled:
  // a;b "c" is saved as "a;b ""c""".
  odd.meaning = "a;b \"c\"";
  rows.frame(odd);
  rows.linkEvent(LinkEvent{at(11, 500), LinkEventKind::Reopened, "COM1", "/dev/ttyUSB0"});

  // The saved text is in code page 1250 and is converted only for the comparison with these UTF-8
  // literals. A link event has neither direction nor bytes, but its two empty fields are kept,
  // hence the three semicolons in a row.
  EXPECT_EQ(utf8FromCp1250(rows.csvText()),
            "Čas;Směr;Bajty;Význam\r\n"
            "14:05:09.000;odesláno;01 03 00 04 00 01 00 00 00 47 0D;dotaz čtečky karet\r\n"
            "14:05:10.000;přijato;41;\"a;b \"\"c\"\"\"\r\n"
            "14:05:11.500;;;zařízení znovu otevřeno COM1 (/dev/ttyUSB0)\r\n");
}

}  // namespace
}  // namespace quellarn
