/*
 * Drives a TrafficMonitor by hand with requests, received bytes, terminal bytes and link changes,
 * and checks the frames, events and health figures it hands to its sinks. The fixture holds a
 * manual platform for the reply timers and a manual wall clock for the stamps, so a test decides
 * when time moves. A recorder, subscribed in the fixture's constructor, keeps what the monitor
 * tells. Two parameterised suites reuse the fixture: one for where a received frame ends, the
 * other for how long a request waits for its reply.
 */
#include "traffic/traffic_monitor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "support/manual_wall_clock.h"
#include "support/manual_platform.h"
#include "support/traffic_recorder.h"
#include "traffic/traffic_frames.h"

namespace quellarn {
namespace {

using namespace quellarn::testing;
using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

// One character at 9600 baud, eight data bits, no parity, one stop bit.
constexpr std::chrono::microseconds k9600{1042};

// The monitor is built from the platform and the wall clock, so both must stay declared above it:
// members are initialised in the order of their declaration. The constructor body runs once the
// recorder exists too, which lets it subscribe there.
class TrafficMonitorTest : public ::testing::Test {
 protected:
  TrafficMonitorTest() { monitor.subscribe(recorder); }

  void openLink(std::chrono::microseconds characterTime = k9600) {
    monitor.linkOpened("COM1", "/dev/ttyUSB0", characterTime);
  }
  // As the receiver hands them over: the line quiet after the last one only.
  void receive(const Bytes& bytes) {
    // The flag passed with a byte says that the line fell silent after it. With seven bytes,
    // indexes 0 to 5 pass false and index 6 passes true; an empty sequence makes no call.
    for (std::size_t i = 0; i < bytes.size(); ++i) monitor.byteReceived(bytes[i], i + 1 == bytes.size());
  }
  // Bytes that come on without a pause.
  void receiveWithoutPause(const Bytes& bytes) {
    for (const std::uint8_t byte : bytes) monitor.byteReceived(byte, false);
  }
  Lines framesOnly() const {
    Lines lines;
    for (const std::string& line : recorder.lines) {
      if (line.starts_with("→") || line.starts_with("←")) lines.push_back(line);
    }
    return lines;
  }

  ManualPlatform platform;
  ManualWallClock wallClock{{14, 5, 9}, {20, 4, 2012}};
  TrafficMonitor monitor{platform, wallClock};
  TrafficRecorder recorder;
};

TEST_F(TrafficMonitorTest, TheCardRoadIsToldFrameByFrameInOrderAndCounted) {
  openLink();
  monitor.requestSent(kPoll);
  receive(kCardWaiting);
  monitor.requestSent(kCardRead);
  receive(kCardNumber);
  monitor.requestSent(kCoil1On);
  wallClock.set({14, 5, 11}, {20, 4, 2012}, 250);
  receive(kCoil1Done);

  EXPECT_EQ(recorder.lines, (Lines{
                                "opened COM1 (/dev/ttyUSB0)",
                                "→ 01 03 00 04 00 01 00 00 00 47 0D | dotaz čtečky karet",
                                "← 01 03 02 00 00 B8 44 | čtečka: karta přiložena",
                                "→ 01 03 00 02 00 02 00 00 00 47 2F | čtení čísla karty",
                                "← 01 03 04 00 A3 F7 27 0C 3B | načteno číslo karty 16324739",
                                "→ 01 0F 00 01 00 01 02 FF 00 A7 3D | zapnout cívku 1",
                                "← 01 0F 00 01 00 01 C5 CB | cívka 1 zapnuta",
                            }));
  // The opened event is in lines but not in frames, so the card reply has index 3 here and index 4
  // there. Its number is the decimal values of the data bytes A3, F7 and 27 strung together, 163,
  // 247 and 39, and not the single number 0x00A3F727, which would be 10745639.
  const FrameRecord& card = recorder.frames[3];
  EXPECT_EQ(card.cardNumber, "16324739");
  EXPECT_EQ(card.crc, CrcCheck::Ok);
  EXPECT_EQ(card.slave, 1);
  EXPECT_EQ(card.function, 3);
  EXPECT_EQ(recorder.frames[4].coil, (CoilSwitch{1, true}));

  const LinkHealth& health = monitor.health();
  EXPECT_EQ(health.requestsSent, 3U);
  EXPECT_EQ(health.replies, 3U);
  EXPECT_EQ(health.noReply, 0U);
  EXPECT_EQ(health.crcErrors, 0U);
  ASSERT_TRUE(health.lastReply);
  EXPECT_EQ(health.lastReply->local.second, 11);
  EXPECT_EQ(health.lastReply->millisecond, 250);
  EXPECT_EQ(recorder.healths.back().replies, 3U) << "the sinks hear the health as it changes";
  EXPECT_EQ(platform.activeTimers(), 0) << "every reply window ended with its reply";
}

struct CutCase {
  const char* name;
  // Runs in a test body that has opened no link, so a case that needs one opens it itself; a
  // device change on a closed link would be ignored.
  std::function<void(TrafficMonitor&)> traffic;
  Lines frames;
};

// The poll asks for one register, so its reply is 1 + 1 + 1 + 2 + 2 = 7 bytes: slave, function,
// byte count, data and CRC. An exception reply has 5. A byte beyond that length begins a new frame
// even without a silence.
const CutCase kCuts[] = {
    {"AtASilenceWhereverItFalls",
     [](TrafficMonitor& m) {
       m.requestSent(kPoll);
       m.byteReceived(0x01, false);
       m.byteReceived(0x03, true);
       m.byteReceived(0x02, true);
     },
     {"→ 01 03 00 04 00 01 00 00 00 47 0D | dotaz čtečky karet", "← 01 03 | neznámý rámec", "← 02 | neznámý rámec"}},
    {"AtTheLengthTheRequestAsksFor",
     [](TrafficMonitor& m) {
       m.requestSent(kPoll);
       for (std::uint8_t byte : kReaderEmpty) m.byteReceived(byte, false);
       m.byteReceived(0x55, true);
     },
     {"→ 01 03 00 04 00 01 00 00 00 47 0D | dotaz čtečky karet", "← 01 03 02 00 01 79 84 | čtečka: bez karty",
      "← 55 | neznámý rámec"}},
    {"AtTheLengthOfAnException",
     [](TrafficMonitor& m) {
       m.requestSent(kPoll);
       for (std::uint8_t byte : withCrc({1, 0x83, 2})) m.byteReceived(byte, false);
       m.byteReceived(0x01, true);
     },
     {"→ 01 03 00 04 00 01 00 00 00 47 0D | dotaz čtečky karet", "← 01 83 02 C0 F1 | odmítnuto, výjimka 2",
      "← 01 | neznámý rámec"}},
    {"WhenTheNextRequestGoesOut",
     [](TrafficMonitor& m) {
       m.requestSent(kPoll);
       m.byteReceived(0x01, false);
       m.byteReceived(0x03, false);
       // The two pending bytes are told before the new request, and since something was received,
       // no missing reply is marked between the two polls.
       m.requestSent(kPoll);
     },
     {"→ 01 03 00 04 00 01 00 00 00 47 0D | dotaz čtečky karet", "← 01 03 | neznámý rámec",
      "→ 01 03 00 04 00 01 00 00 00 47 0D | dotaz čtečky karet"}},
    {"WhenTheTerminalSendsAndWhatFollowsAnswersNoRequest",
     [](TrafficMonitor& m) {
       m.requestSent(kPoll);
       m.byteReceived(0x01, false);
       m.terminalSent(Bytes{0x41});
       // The terminal's byte has ended the wait for the poll's reply, so no length is known for
       // these seven bytes. They stay pending without a silence, which is why the expected frames
       // end with the terminal's own.
       for (std::uint8_t byte : kReaderEmpty) m.byteReceived(byte, false);
     },
     {"→ 01 03 00 04 00 01 00 00 00 47 0D | dotaz čtečky karet", "← 01 | neznámý rámec", "→ 41 | bajt terminálu"}},
    {"WithoutARequestOnlyAtASilence",
     [](TrafficMonitor& m) {
       for (std::uint8_t byte : kReaderEmpty) m.byteReceived(byte, false);
       m.byteReceived(0x00, true);
     },
     {"← 01 03 02 00 01 79 84 00 | neznámý rámec"}},
    {"AfterTheLongestFrameAtTheLatest",
     [](TrafficMonitor& m) {
       // 258 bytes come without a request to give a length. The first 256 are cut off as one
       // frame, and the remaining two wait for the silence that comes with the last byte.
       for (int i = 0; i < 257; ++i) m.byteReceived(0xFF, false);
       m.byteReceived(0xFF, true);
     },
     {"← " + hexText(Bytes(256, 0xFF)) + " | CRC chybný", "← FF FF | neznámý rámec"}},
    {"WhenTheDeviceGoes",
     [](TrafficMonitor& m) {
       m.linkOpened("COM1", "/dev/ttyUSB0", k9600);
       m.byteReceived(0x01, false);
       m.deviceChanged(DeviceChange::Gone);
     },
     {"← 01 | neznámý rámec"}},
    {"WhenTheLinkCloses",
     [](TrafficMonitor& m) {
       m.linkOpened("COM1", "/dev/ttyUSB0", k9600);
       m.byteReceived(0x01, false);
       m.linkClosed();
     },
     {"← 01 | neznámý rámec"}},
};

class AReceivedFrame : public TrafficMonitorTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(AReceivedFrame, Ends) {
  GetParam().traffic(monitor);
  EXPECT_EQ(framesOnly(), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Cuts, AReceivedFrame, ::testing::ValuesIn(kCuts),
                         [](const auto& info) { return info.param.name; });

// The last byte arrives as 7B instead of 84. The frame still counts as a reply to the request, but
// lastReply is kept for replies with a good CRC and stays empty.
TEST_F(TrafficMonitorTest, AReplyWithABrokenCrcIsFlaggedAndCountedButIsNoGoodReply) {
  openLink();
  monitor.requestSent(kPoll);
  receive(spoilt(kReaderEmpty));

  ASSERT_EQ(recorder.frames.size(), 2U);
  EXPECT_EQ(recorder.lines.back(), "← 01 03 02 00 01 79 7B | CRC chybný");
  EXPECT_EQ(recorder.frames.back().crc, CrcCheck::Bad);
  EXPECT_EQ(monitor.health().replies, 1U);
  EXPECT_EQ(monitor.health().crcErrors, 1U);
  EXPECT_FALSE(monitor.health().lastReply);

  // Bytes that answer no request count as CRC errors too, but not as replies.
  receive(spoilt(kReaderEmpty));
  EXPECT_EQ(monitor.health().replies, 1U);
  EXPECT_EQ(monitor.health().crcErrors, 2U);
}

struct WindowCase {
  const char* name;
  std::chrono::microseconds characterTime;
  Bytes request;
  // Characters times character time, rounded up, then the margin. The poll at 9600 baud takes 18 x
  // 1042 = 18756 µs, so 19 ms; at 1200 baud it takes 18 x 9167 = 165006 µs, so 166 ms, where
  // rounding to the nearest would give 165 and end the window early.
  std::chrono::milliseconds window;
};

// The request and its longest reply on the wire, rounded up to the millisecond, and the margin.
const WindowCase kWindows[] = {
    {"PollAt9600", k9600, kPoll, 19ms + TrafficMonitor::kReplyMargin},             // 11 + 7 characters
    {"CardReadAt9600", k9600, kCardRead, 21ms + TrafficMonitor::kReplyMargin},     // 11 + 9
    {"PollAt1200", std::chrono::microseconds(9167), kPoll, 166ms + TrafficMonitor::kReplyMargin},
    {"UnknownFunctionAt9600", k9600, withCrc({1, 43, 0, 0, 0, 0, 0, 0, 0}),
     279ms + TrafficMonitor::kReplyMargin},  // 11 + the longest frame, 256
};

class ReplyWindow : public TrafficMonitorTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ReplyWindow, ARequestWithoutAByteInItsWindowIsMarkedOnceWhenItEnds) {
  openLink(GetParam().characterTime);
  monitor.requestSent(GetParam().request);
  // One millisecond short of the window only the request has been told. The single millisecond
  // advanced below must bring the mark, which pins the window to the exact millisecond.
  platform.advance(GetParam().window - 1ms);
  EXPECT_EQ(recorder.frames.size(), 1U);

  wallClock.set({14, 5, 10}, {20, 4, 2012}, 519);
  platform.advance(1ms);
  ASSERT_EQ(recorder.frames.size(), 2U);
  const FrameRecord& mark = recorder.frames.back();
  EXPECT_TRUE(mark.noReply);
  EXPECT_EQ(recorder.lines.back(), "← bez odpovědi");
  EXPECT_TRUE(mark.bytes.empty());
  EXPECT_EQ(mark.crc, CrcCheck::None);
  // The mark has no bytes of its own, so its slave and function come from the request that went
  // unanswered.
  EXPECT_EQ(mark.slave, GetParam().request[0]);
  EXPECT_EQ(mark.function, GetParam().request[1]);
  EXPECT_EQ(mark.time.millisecond, 519) << "stamped when the window ended";
  EXPECT_EQ(monitor.health().noReply, 1U);
  EXPECT_EQ(recorder.healths.back().noReply, 1U);

  platform.advance(10s);
  EXPECT_EQ(recorder.frames.size(), 2U);
  EXPECT_EQ(platform.activeTimers(), 0);
  // A reply after its window is still judged against its request.
  receive(kReaderEmpty);
  EXPECT_EQ(monitor.health().noReply, 1U);
}

INSTANTIATE_TEST_SUITE_P(Windows, ReplyWindow, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return info.param.name; });

TEST_F(TrafficMonitorTest, AReplyThatBeginsInTheWindowIsNotMarkedHoweverLongItTakes) {
  openLink();
  monitor.requestSent(kCardRead);
  // Half a second is still inside the window of 21 ms plus the margin. The three bytes that follow
  // settle that a reply has begun, so the ten seconds after them bring no mark, and the frame is
  // complete when the other six make up the nine the card read asks for.
  platform.advance(500ms);
  receiveWithoutPause(Bytes(kCardNumber.begin(), kCardNumber.begin() + 3));
  platform.advance(10s);
  receive(Bytes(kCardNumber.begin() + 3, kCardNumber.end()));

  EXPECT_EQ(framesOnly().back(), "← 01 03 04 00 A3 F7 27 0C 3B | načteno číslo karty 16324739");
  EXPECT_EQ(monitor.health().noReply, 0U);
}

// The window is computed from the character time, which linkOpened supplies. With no link there is
// no timer, and the mark comes only when the next thing is sent.
TEST_F(TrafficMonitorTest, WithoutAnOpenLinkTheNextRequestEndsTheWait) {
  monitor.requestSent(kPoll);
  EXPECT_EQ(platform.activeTimers(), 0) << "no window where no line runs";
  platform.advance(10s);
  EXPECT_EQ(recorder.frames.size(), 1U);

  monitor.requestSent(kCardRead);
  EXPECT_EQ(framesOnly(), (Lines{"→ 01 03 00 04 00 01 00 00 00 47 0D | dotaz čtečky karet", "← bez odpovědi",
                                 "→ 01 03 00 02 00 02 00 00 00 47 2F | čtení čísla karty"}));
  EXPECT_EQ(monitor.health().noReply, 1U);
  EXPECT_EQ(monitor.health().requestsSent, 2U);

  // The terminal's bytes wait for nothing, and a request before them that got no reply is marked.
  monitor.terminalSent(Bytes{0x41, 0x42});
  // The second terminal send finds nothing waiting, so it adds one line and no mark: three lines
  // from before, the mark for the card read and two for the terminal make six.
  monitor.terminalSent(Bytes{0x43});
  EXPECT_EQ(framesOnly().size(), 6U);
  EXPECT_EQ(framesOnly()[3], "← bez odpovědi");
  EXPECT_EQ(framesOnly()[4], "→ 41 42 | bajty terminálu");
  EXPECT_EQ(monitor.health().requestsSent, 2U);
}

TEST_F(TrafficMonitorTest, ABroadcastWaitsForNoReply) {
  openLink();
  // The request fields as the start-up leaves them: everything 0, slave 0 included.
  monitor.requestSent(withCrc({0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(platform.activeTimers(), 0);
  platform.advance(10s);
  monitor.requestSent(kPoll);
  EXPECT_EQ(framesOnly(), (Lines{"→ 00 00 00 00 00 00 00 00 00 0A F0 | neznámý rámec",
                                 "→ 01 03 00 04 00 01 00 00 00 47 0D | dotaz čtečky karet"}));
  EXPECT_EQ(monitor.health().noReply, 0U);
  EXPECT_EQ(monitor.health().requestsSent, 2U);
}

TEST_F(TrafficMonitorTest, ADisconnectEndsTheWaitWithoutAMark) {
  openLink();
  monitor.requestSent(kPoll);
  monitor.linkClosed();
  EXPECT_EQ(platform.activeTimers(), 0);
  platform.advance(10s);
  // A request is also a moment at which an old wait would be marked, so the count is read only
  // after this one.
  monitor.requestSent(kPoll);
  EXPECT_EQ(monitor.health().noReply, 0U);
}

TEST_F(TrafficMonitorTest, TheLinksStatesAreToldWithThePortItsDeviceAndWhenTheyBegan) {
  EXPECT_EQ(monitor.health().state, LinkState::Closed);
  EXPECT_FALSE(monitor.health().since);

  openLink();
  wallClock.set({14, 6, 0}, {20, 4, 2012});
  monitor.deviceChanged(DeviceChange::Gone);
  EXPECT_EQ(monitor.health().state, LinkState::Gone);
  ASSERT_TRUE(monitor.health().since);
  EXPECT_EQ(monitor.health().since->local.minute, 6);

  wallClock.set({14, 7, 0}, {20, 4, 2012});
  monitor.deviceChanged(DeviceChange::Reopened);
  EXPECT_EQ(monitor.health().state, LinkState::Reopened);
  EXPECT_EQ(monitor.health().since->local.minute, 7);
  EXPECT_EQ(monitor.health().port, "COM1");
  EXPECT_EQ(monitor.health().device, "/dev/ttyUSB0");

  monitor.linkClosed();
  EXPECT_EQ(monitor.health().state, LinkState::Closed);
  // What the receiver found just before the disconnect took the device changes nothing any more.
  monitor.deviceChanged(DeviceChange::Gone);
  EXPECT_EQ(monitor.health().state, LinkState::Closed);

  monitor.linkOpened("COM3", "/dev/ttyS2", k9600);
  EXPECT_EQ(recorder.lines, (Lines{"opened COM1 (/dev/ttyUSB0)", "gone COM1 (/dev/ttyUSB0)",
                                   "reopened COM1 (/dev/ttyUSB0)", "closed COM1 (/dev/ttyUSB0)",
                                   "opened COM3 (/dev/ttyS2)"}));
  EXPECT_EQ(recorder.events[1].time.local.minute, 6);
  // Five events were told: opened, gone, reopened, closed, opened. The late Gone after the close
  // adds neither an event nor a health, or there would be six.
  ASSERT_EQ(recorder.healths.size(), 5U) << "the health follows every event";
  EXPECT_EQ(recorder.healths[1].state, LinkState::Gone);
  EXPECT_EQ(recorder.healths.back().state, LinkState::Open);
}

TEST_F(TrafficMonitorTest, EverySubscribedSinkHearsItUntilItUnsubscribes) {
  TrafficRecorder second;
  monitor.subscribe(second);
  // The first poll reaches both sinks. The second, sent after the unsubscribe, first brings the
  // mark for the unanswered one, so the remaining sink hears two frames more and the other none.
  monitor.requestSent(kPoll);
  monitor.unsubscribe(second);
  monitor.requestSent(kPoll);

  EXPECT_EQ(recorder.frames.size(), 3U);  // two requests and the mark between them
  EXPECT_EQ(second.frames.size(), 1U);
}

}  // namespace
}  // namespace quellarn
