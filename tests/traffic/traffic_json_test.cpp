/*
 * Checks the one-line JSON objects that trafficLogLine makes of frames and of link events, against
 * the exact text and with the JSON checker. Frames come from a table run by a parameterised test,
 * link events from a loop over their kinds. Two kinds of text meet here: a frame's meaning is held
 * in code page 1250 and converted to UTF-8, while a device path is taken as UTF-8 and repaired
 * where it is not.
 */
#include "traffic/traffic_json.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/cp1250.h"
#include "support/json_check.h"
#include "traffic/traffic_frames.h"

namespace quellarn {
namespace {

// 2026-12-21 13:16:06.123 UTC; the local time of day is the window's and has no place in the file.
WallStamp stampAt(int millisecond) {
  using namespace std::chrono;
  const sys_days day = 2026y / December / 21;
  // The local hour is 14 where the UTC hour is 13, so a line that used the local time would not
  // match.
  return {day + 13h + 16min + 6s + milliseconds(millisecond), {14, 16, 6}, millisecond};
}

struct FrameCase {
  const char* name;
  FrameRecord record;
  std::string line;
};

void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

class FrameLine : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameLine, IsOneJsonObject) {
  const FrameCase& c = GetParam();
  const std::string line = trafficLogLine(c.record);
  // The exact text is compared first; the checker then guards against an expected line that is
  // itself not valid JSON.
  EXPECT_EQ(line, c.line);
  EXPECT_TRUE(testing::isJsonValue(line)) << line;
}

// A line repeats what the record says and works nothing out from the bytes: the mark for a missing
// reply has no bytes, yet keeps slave 1 and function 15. An empty slave or function is written as
// null. The card number, the coil and the no-reply flag get no member of their own, so the card
// shows only in the meaning. In code page 1250 the byte 9A is š, while 81 is undefined and becomes
// U+FFFD. The table is built before main and its first entry reads kPoll, which is ready because
// that inline constant is defined above it.
const FrameCase kFrameCases[] = {
    {"PollOfTheCardReader",
     testing::pollRecord(stampAt(123)),
     R"({"time":"2026-12-21T13:16:06.123Z","dir":"tx","hex":"01 03 00 04 00 01 00 00 00 47 0D","bytes":11,)"
     R"("crc":"ok","slave":1,"function":3,"meaning":"dotaz čtečky karet"})"},
    {"ReplyWithACardNumber",
     {.time = stampAt(7),
      .direction = Direction::Received,
      .bytes = {0x01, 0x03, 0x04, 0x00, 0xF9, 0x19, 0x83, 0x60, 0x33},
      .crc = CrcCheck::Ok,
      .slave = 1,
      .function = 3,
      .meaning = cp1250("načteno číslo karty 16324739"),
      .noReply = false,
      .cardNumber = "16324739",
      .coil = {}},
     R"({"time":"2026-12-21T13:16:06.007Z","dir":"rx","hex":"01 03 04 00 F9 19 83 60 33","bytes":9,)"
     R"("crc":"ok","slave":1,"function":3,"meaning":"načteno číslo karty 16324739"})"},
    {"BrokenCrc",
     {.time = stampAt(0),
      .direction = Direction::Received,
      .bytes = {0x01, 0x03, 0x02, 0x00, 0x00, 0xB8, 0x45},
      .crc = CrcCheck::Bad,
      .slave = 1,
      .function = 3,
      .meaning = cp1250("CRC chybný"),
      .noReply = false,
      .cardNumber = {},
      .coil = {}},
     R"({"time":"2026-12-21T13:16:06.000Z","dir":"rx","hex":"01 03 02 00 00 B8 45","bytes":7,)"
     R"("crc":"bad","slave":1,"function":3,"meaning":"CRC chybný"})"},
    {"TerminalByteHasNoSlaveNorFunction",
     {.time = stampAt(999),
      .direction = Direction::Sent,
      .bytes = {0x22},
      .crc = CrcCheck::None,
      .slave = {},
      .function = {},
      .meaning = "terminal \"\\\" \x9A",
      .noReply = false,
      .cardNumber = {},
      .coil = {}},
     R"({"time":"2026-12-21T13:16:06.999Z","dir":"tx","hex":"22","bytes":1,)"
     R"("crc":"none","slave":null,"function":null,"meaning":"terminal \"\\\" š"})"},
    {"NoReplyMarkIsTheReceivedLineWithoutBytes",
     {.time = stampAt(500),
      .direction = Direction::Received,
      .bytes = {},
      .crc = CrcCheck::None,
      .slave = 1,
      .function = 15,
      .meaning = cp1250("bez odpovědi"),
      .noReply = true,
      .cardNumber = {},
      .coil = {}},
     R"({"time":"2026-12-21T13:16:06.500Z","dir":"rx","hex":"","bytes":0,)"
     R"("crc":"none","slave":1,"function":15,"meaning":"bez odpovědi"})"},
    {"ByteUndefinedInTheCodePage",
     {.time = stampAt(1),
      .direction = Direction::Received,
      .bytes = {0x81},
      .crc = CrcCheck::None,
      .slave = {},
      .function = {},
      .meaning = "\x81",
      .noReply = false,
      .cardNumber = {},
      .coil = {}},
     R"({"time":"2026-12-21T13:16:06.001Z","dir":"rx","hex":"81","bytes":1,)"
     "\"crc\":\"none\",\"slave\":null,\"function\":null,\"meaning\":\"\xEF\xBF\xBD\"}"},
};

INSTANTIATE_TEST_SUITE_P(Frames, FrameLine, ::testing::ValuesIn(kFrameCases),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

TEST(LinkEventLine, EachKindByItsName) {
  // The names in the log are not simply the enumerators in small letters: Opened is written as
  // "open" and Closed as "close", so they are spelled out here.
  const struct {
    LinkEventKind kind;
    const char* name;
  } kinds[] = {{LinkEventKind::Opened, "open"},
               {LinkEventKind::Closed, "close"},
               {LinkEventKind::Gone, "gone"},
               {LinkEventKind::Reopened, "reopened"}};
  for (const auto& [kind, name] : kinds) {
    // Milliseconds are padded to three digits, so 42 is written as .042.
    const std::string line = trafficLogLine(LinkEvent{stampAt(42), kind, "COM1", "/dev/ttyUSB0"});
    EXPECT_EQ(line, std::string(R"({"time":"2026-12-21T13:16:06.042Z","event":")") + name +
                        R"(","port":"COM1","device":"/dev/ttyUSB0"})");
    EXPECT_TRUE(testing::isJsonValue(line)) << line;
  }
}

TEST(LinkEventLine, DevicePathThatIsNoUtf8StaysValidJson) {
  // The byte FF cannot occur in UTF-8 and is replaced by U+FFFD, and the quote after it is
  // escaped. The path does not go through the code page as a frame's meaning does; there FF would
  // have become a character.
  const std::string line = trafficLogLine(LinkEvent{stampAt(0), LinkEventKind::Gone, "COM2", "/dev/serial/\xFF\"x"});
  EXPECT_EQ(line, "{\"time\":\"2026-12-21T13:16:06.000Z\",\"event\":\"gone\",\"port\":\"COM2\","
                  "\"device\":\"/dev/serial/\xEF\xBF\xBD\\\"x\"}");
  EXPECT_TRUE(testing::isJsonValue(line)) << line;
}

}  // namespace
}  // namespace quellarn
