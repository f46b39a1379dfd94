// The traffic monitor on a real line: the window's own receiver thread reads a pseudo-terminal on which the test plays
// slave 1, pulls the device and brings it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "serial/pty_ports.h"
#include "serial/swappable_device.h"
#include "traffic/recorded_line.h"
#include "traffic/traffic_frames.h"

namespace quellarn {
namespace {

using namespace quellarn::testing;
using namespace std::chrono_literals;
using Lines = std::vector<std::string>;
using SteadyTime = std::chrono::steady_clock;

// The window connected to COM1, its traffic recorded from before the connect.
class TrafficOnTheLine : public RecordedLine {
 public:
  explicit TrafficOnTheLine(SerialPorts& ports) : RecordedLine(ports) { connectPolling(); }

  // A send, and the request as the device received it.
  std::string send(PseudoTerminal& device) {
    // The click puts the request on the line, and the device then takes the 11 bytes of a request
    // frame. hex leaves a blank after the last pair too, so the expected strings end with one.
    form().operatorClick(form().Button8);
    return hex(device.receive(11));
  }
  Lines frameLines() const {
    Lines lines;
    std::copy_if(recorder.lines.begin(), recorder.lines.end(), std::back_inserter(lines),
                 [](const std::string& line) { return line.starts_with("→") || line.starts_with("←"); });
    return lines;
  }
};

class TrafficOnAPseudoTerminal : public ::testing::Test {
 protected:
  PtyPorts ports;
  // Members are initialised in this order: the ports must exist before the window connects to
  // them, and the window is destroyed before they are.
  TrafficOnTheLine line{ports.ports()};
  PseudoTerminal& slave = ports.com(1);
};

TEST_F(TrafficOnAPseudoTerminal, TheCardReadsRequestsAndRepliesAreToldInOrder) {
  ASSERT_EQ(line.send(slave), "01 03 00 04 00 01 00 00 00 47 0D ");
  slave.send(kCardWaiting);
  // Waiting for the second frame is what lets the next send be the card read: the window chooses
  // that request from the reply, so the reply has to be handled before the click.
  ASSERT_TRUE(line.framesReach(2));
  // The reply asked for the card number; the next send carries its read.
  ASSERT_EQ(line.send(slave), "01 03 00 02 00 02 00 00 00 47 2F ");
  slave.send(kCardNumber);
  ASSERT_TRUE(line.framesReach(4));

  EXPECT_EQ(line.recorder.lines.front(), "opened COM1 (" + slave.devicePath() + ")");
  EXPECT_EQ(line.frameLines(), (Lines{
                                   "→ 01 03 00 04 00 01 00 00 00 47 0D | dotaz čtečky karet",
                                   "← 01 03 02 00 00 B8 44 | čtečka: karta přiložena",
                                   "→ 01 03 00 02 00 02 00 00 00 47 2F | čtení čísla karty",
                                   "← 01 03 04 00 A3 F7 27 0C 3B | načteno číslo karty 16324739",
                               }));
  EXPECT_EQ(line.form().Edit15.Text(), "16324739") << "the window read the card as before";
  EXPECT_EQ(line.form().traffic().health().replies, 2U);
}

// The receiver takes one byte per 10 ms; what the driver holds tells which bytes came together.
TEST_F(TrafficOnAPseudoTerminal, BytesThatCameTogetherAreOneFrameAndASilenceEndsIt) {
  line.form().operatorWrite(line.form().Edit1, "A");
  line.form().operatorClick(line.form().Button1);
  ASSERT_EQ(hex(slave.receive(1)), "41 ");
  // Too short to carry a CRC, so that only the silence can end them.
  slave.send(Bytes{0x10, 0x20, 0x30});
  // The first three bytes must be told before the next two are sent. If the driver held both
  // groups together, they could be taken for one frame of five bytes.
  ASSERT_TRUE(line.framesReach(2));
  slave.send(Bytes{0x60, 0x70});
  ASSERT_TRUE(line.framesReach(3));

  EXPECT_EQ(line.frameLines(), (Lines{
                                   "→ 41 | bajt terminálu",
                                   "← 10 20 30 | neznámý rámec",
                                   "← 60 70 | neznámý rámec",
                               }));
}

TEST_F(TrafficOnAPseudoTerminal, ABrokenReplyIsFlaggedAndAMissingOneMarked) {
  ASSERT_FALSE(line.send(slave).empty());
  slave.send(spoilt(kReaderEmpty));
  ASSERT_TRUE(line.framesReach(2));
  EXPECT_EQ(line.recorder.frames[1].crc, CrcCheck::Bad);
  EXPECT_EQ(line.frameLines()[1], "← 01 03 02 00 01 79 7B | CRC chybný");
  EXPECT_EQ(line.form().Edit16.Text(), "0") << "the window acted on nothing";

  ASSERT_FALSE(line.send(slave).empty());
  // The reply window runs on the manual clock, so the test need not wait in real time: 400 ms
  // after the request is still within it, and 600 ms is past it.
  line.site.platform.advance(400ms);
  EXPECT_EQ(line.recorder.frames.size(), 3U) << "still within the reply window";
  line.site.platform.advance(200ms);
  ASSERT_EQ(line.recorder.frames.size(), 4U);
  EXPECT_TRUE(line.recorder.frames[3].noReply);
  EXPECT_EQ(line.frameLines()[3], "← bez odpovědi");

  const LinkHealth& health = line.form().traffic().health();
  EXPECT_EQ(health.requestsSent, 2U);
  EXPECT_EQ(health.replies, 1U);
  EXPECT_EQ(health.noReply, 1U);
  EXPECT_EQ(health.crcErrors, 1U);
}

// Pulls the device behind COM1 and puts another in its place while the window stays connected. The
// path in the messages is that of the link, which stays the same across the swap.
class DevicePulled : public ::testing::Test {
 protected:
  bool told(const std::string& event) {
    // Searches the recording from its beginning, so an event told earlier satisfies it at once: it
    // proves that the line was told, not that it was told again.
    return line.site.applyUntil([&] {
      return std::find(line.recorder.lines.begin(), line.recorder.lines.end(),
                       event + " COM1 (" + device.linkPath() + ")") != line.recorder.lines.end();
    });
  }
  std::string diagnostics() const { return line.site.diagnostics.str(); }

  SwappableDevice device;
  TrafficOnTheLine line{device.ports()};
};

TEST_F(DevicePulled, TheMonitorAndStandardErrorSayItWentAndCameBackWithoutSpinning) {
  device.device().hangUp();
  ASSERT_TRUE(told("gone"));
  EXPECT_EQ(line.form().traffic().health().state, LinkState::Gone);
  const std::string gone = "quellarn: COM1 (" + device.linkPath() + "): device gone at ";
  EXPECT_TRUE(diagnostics().starts_with(gone)) << diagnostics();

  // With the device gone, a receiver that kept retrying without a pause would use up processor
  // time for the whole second. Less than 150 ms of it in 1000 ms on the steady clock shows that it
  // does not spin.
  const milliseconds before = processCpuTime();
  const SteadyTime::time_point start = SteadyTime::now();
  while (elapsedSince(start) < 1000ms) line.site.platform.applyPosted(100ms);
  EXPECT_LT(processCpuTime() - before, 150ms);
  EXPECT_EQ(std::count(line.recorder.lines.begin(), line.recorder.lines.end(),
                       "gone COM1 (" + device.linkPath() + ")"),
            1);

  device.replace();
  ASSERT_TRUE(told("reopened")) << "told as soon as the device is open again, before anything comes";
  EXPECT_EQ(line.form().traffic().health().state, LinkState::Reopened);
  const std::string reopened = "quellarn: COM1 (" + device.linkPath() + "): device reopened at ";
  const std::string lines = diagnostics();
  // The newline in front shows that this message starts a line of its own, after the one about the
  // device going.
  EXPECT_NE(lines.find("\n" + reopened), std::string::npos) << lines;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2) << "one line each";

  ASSERT_FALSE(line.send(device.device()).empty());
  // Taken after the send, so the request is already counted and the one further frame to wait for
  // is the reply.
  const std::size_t frames = line.recorder.frames.size();
  device.device().send(kReaderEmpty);
  ASSERT_TRUE(line.framesReach(frames + 1));
  EXPECT_EQ(line.frameLines().back(), "← 01 03 02 00 01 79 84 | čtečka: bez karty");
}

}  // namespace
}  // namespace quellarn
