/*
 * Checks how traffic values become text: bytes as hex, stamps as local or UTC times, the state of
 * the link and the health figures. The expected Czech texts are compared in UTF-8, while
 * linkStateText and healthFigures return code page 1250, so their results are converted first. A
 * stamp carries the UTC instant and the local time side by side, and the helper stampAt sets them
 * independently, which shows from which of the two a text is made.
 */
#include "traffic/traffic_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp1250.h"
#include "traffic/traffic_frames.h"

namespace quellarn {
namespace {

using namespace std::chrono;
using quellarn::testing::Bytes;

// 21 December 2026, 13:16:06.123 UTC, shown at 14:16:06 local time.
WallStamp stampAt(LocalTime local, int millisecond) {
  const sys_days day = year(2026) / December / 21;
  // The instant is fixed at 13:16:06 and takes only the milliseconds from the caller; local is not
  // checked against it.
  return {day + hours(13) + minutes(16) + seconds(6) + milliseconds(millisecond), local, millisecond};
}

TEST(TrafficText, HexIsUpperCasePairsOneBlankApart) {
  EXPECT_EQ(hexText(quellarn::testing::kPoll), "01 03 00 04 00 01 00 00 00 47 0D");
  EXPECT_EQ(hexText(Bytes{0xAB}), "AB");
  EXPECT_EQ(hexText(Bytes{}), "");
}

TEST(TrafficText, TimesAreLocalForTheWindowAndUtcForFiles) {
  const WallStamp stamp = stampAt({14, 16, 6}, 123);
  EXPECT_EQ(timeOfDayText(stamp), "14:16:06.123");
  EXPECT_EQ(timeOfDayText(stamp, false), "14:16:06");
  EXPECT_EQ(utcText(stamp), "2026-12-21T13:16:06.123Z");

  // Local midnight does not match 13:16:06 UTC, yet utcText still gives 13:16:06.007, so it reads
  // the instant. Milliseconds are padded to three digits: 7 becomes 007.
  const WallStamp early = stampAt({0, 0, 0}, 7);
  EXPECT_EQ(timeOfDayText(early), "00:00:00.007");
  EXPECT_EQ(utcText(early), "2026-12-21T13:16:06.007Z");
  const WallStamp epoch{sys_time<milliseconds>{}, {1, 0, 0}, 0};
  EXPECT_EQ(utcText(epoch), "1970-01-01T00:00:00.000Z");
}

struct StateCase {
  const char* name;
  LinkState state;
  // False leaves since empty, as in a monitor whose link was never opened; the text for a closed
  // link is the same either way.
  bool withSince;
  const char* text;
};

const StateCase kStates[] = {
    {"NeverOpened", LinkState::Closed, false, "uzavřen"},
    {"Closed", LinkState::Closed, true, "uzavřen"},
    {"Open", LinkState::Open, true, "otevřen"},
    {"Gone", LinkState::Gone, true, "zařízení odpojeno od 14:16:06"},
    {"Reopened", LinkState::Reopened, true, "znovu otevřen v 14:16:06"},
};

class LinkStateText : public ::testing::TestWithParam<StateCase> {};

TEST_P(LinkStateText, SaysWhatTheLinkIsAndSinceWhenWhereItMatters) {
  LinkHealth health;
  health.state = GetParam().state;
  // The 999 ms must not show: the expected texts say 14:16:06, cut off and not rounded up to
  // 14:16:07.
  if (GetParam().withSince) health.since = stampAt({14, 16, 6}, 999);
  EXPECT_EQ(utf8FromCp1250(linkStateText(health)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(States, LinkStateText, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return info.param.name; });

std::vector<std::pair<std::string, std::string>> inUtf8(const std::vector<std::pair<std::string, std::string>>& cp) {
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& [label, value] : cp) texts.emplace_back(utf8FromCp1250(label), utf8FromCp1250(value));
  return texts;
}

TEST(TrafficText, HealthFiguresInTheirOrder) {
  LinkHealth health;
  // A new LinkHealth has no last reply, which is shown as a dash in place of a time.
  EXPECT_EQ(inUtf8(healthFigures(health)), (std::vector<std::pair<std::string, std::string>>{
                                               {"Dotazy:", "0"},
                                               {"Odpovědi:", "0"},
                                               {"Bez odpovědi:", "0"},
                                               {"Chyby CRC:", "0"},
                                               {"Poslední odpověď:", "–"},
                                           }));
  health.requestsSent = 120;
  health.replies = 117;
  health.noReply = 3;
  health.crcErrors = 1;
  health.lastReply = stampAt({14, 16, 6}, 45);
  EXPECT_EQ(inUtf8(healthFigures(health)), (std::vector<std::pair<std::string, std::string>>{
                                               {"Dotazy:", "120"},
                                               {"Odpovědi:", "117"},
                                               {"Bez odpovědi:", "3"},
                                               {"Chyby CRC:", "1"},
                                               {"Poslední odpověď:", "14:16:06.045"},
                                           }));
}

}  // namespace
}  // namespace quellarn
