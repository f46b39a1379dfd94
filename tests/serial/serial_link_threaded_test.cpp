/*
 * Runs the window against pseudo-terminals while a receiver thread reads the connected port, and
 * checks the status line, the buttons, the log and the bytes at the port's far end. A test sends
 * bytes into the far end, the receiver reads them and posts appends, and the test's thread applies
 * them while it waits in logReaches or someAppendCame. The log is never emptied after the fixture
 * is built, so expected texts add up across connections. Two tables of cases bring the receiver
 * into a given state first; one suite then measures how quiet it is there, the other how fast the
 * window closes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "serial/line_window.h"
#include "serial/pty_ports.h"

namespace quellarn {
namespace {

using namespace quellarn::testing;
using Texts = std::vector<std::string>;
using SteadyTime = std::chrono::steady_clock;

// The whole window on pseudo-terminal ports with its real receiver thread. The test's thread plays the window
// thread: it applies the receiver's appends as they come.
// The helpers are public for the tables of cases.
class ConnectedWindowTest : public ::testing::Test {
 public:
  // The log is emptied before AppendedPieces is set on it, so the pieces a test compares start
  // with the first received byte and not with the control's initial text.
  ConnectedWindowTest() {
    form().serialLink().scanPorts();
    form().serialLink().fillLists();
    form().receiveLog.setText("");
    log.emplace(form().receiveLog);
  }

  TForm1& form() { return window->form(); }
  void connect(std::string_view utf8Text) { window->connect(utf8Text); }
  void disconnect() { window->disconnect(); }
  std::string status() { return window->status(); }
  bool logReaches(std::string_view expected) { return window->logReaches(expected); }
  // Applies appends until at least one has come.
  bool someAppendCame() {
    // Stops at the first round that applied something and leaves later hand-offs waiting, which
    // the WaitingForTheWindowThread case relies on. Each round waits up to 50 ms; false means that
    // kLinePatience ran out.
    const SteadyTime::time_point deadline = SteadyTime::now() + kLinePatience;
    while (SteadyTime::now() < deadline) {
      if (window->platform.applyPosted(milliseconds(50)) > 0) return true;
    }
    return false;
  }

  // Members are destroyed in reverse order: the log watcher goes before the window whose control
  // it was given, and the ports outlive the window that has them open.
  PtyPorts ports;
  std::unique_ptr<LineWindow> window = std::make_unique<LineWindow>(ports.ports());
  std::optional<AppendedPieces> log;
};

TEST_F(ConnectedWindowTest, ConnectShowsThePortOpenAndFramesLeaveWholeAndExact) {
  connect("COM1");
  EXPECT_EQ(status(), "COM1 je otevřen....");
  // The caption holds code page 1250, where ř is the single byte F8. The literal is split because
  // a hex escape takes every hex digit that follows, and the e of "en" is one.
  EXPECT_EQ(form().portStatus.Caption(),
            "COM1 je otev\xF8"
            "en....");
  EXPECT_FALSE(form().connectButton.Enabled());
  EXPECT_TRUE(form().disconnectButton.Enabled());
  EXPECT_FALSE(form().portSettings.Enabled());
  EXPECT_TRUE(form().communication.Enabled());

  // Slave 1, read one holding register at 4.
  form().loadPreset({"1", "3", "4", "1", "00", "00", "00"});
  // The start address and the count take two bytes each, so 4 leaves as 00 04 and 1 as 00 01. With
  // the three zero bytes and the CRC 47 0D the frame is 11 bytes long.
  form().Button8Click(nullptr);
  EXPECT_EQ(hex(ports.com(1).receive(11)), "01 03 00 04 00 01 00 00 00 47 0D ");
}

TEST_F(ConnectedWindowTest, APortThatDoesNotOpenIsToldOnStandardErrorWithItsReason) {
  // The fixture's port scan has already run by now, so the port becomes busy only between the scan
  // and the connect. The comparison below covers the whole diagnostics text, so the scan must have
  // written nothing there.
  const HeldByAnotherProgram holder(ports.com(3).devicePath());
  connect("COM3");
  EXPECT_EQ(status(), " Není otevřen");
  EXPECT_EQ(window->diagnostics.str(),
            "quellarn: COM3 (" + ports.com(3).devicePath() + "): not opened: device in use by another program\n");
}

TEST_F(ConnectedWindowTest, EveryReceivedByteIsAppendedInItsPiecesAndRepliesContinueTheLine) {
  connect("COM1");
  // The values sit at the edges of the formatting: 0 is the one piece "00", 7 gets its zero as a
  // separate piece, 99 and 100 mark the step to three digits, and 128 and 255 would come out
  // negative if the byte were taken as signed.
  ports.com(1).send(Bytes{0x00, 0x07, 0x0A, 0x63, 0x64, 0x80, 0xFF});
  ASSERT_TRUE(logReaches("00 07 10 99 100 128 255 "));
  EXPECT_EQ(log->pieces(), (Texts{"00", " ", "0", "7", " ", "10", " ", "99", " ", "100", " ", "128", " ", "255", " "}));

  // A second reply after a pause goes on on the same line.
  ports.com(1).send(Bytes{0x01, 0x03});
  EXPECT_TRUE(logReaches("00 07 10 99 100 128 255 01 03 "));
}

// One hand-off to the window thread per byte, whose pieces still each run the log's change event.
TEST_F(ConnectedWindowTest, EachByteComesInOneHandOffPieceByPiece) {
  connect("COM1");
  ports.com(1).send(Bytes{0x07});
  ASSERT_TRUE(someAppendCame());
  EXPECT_EQ(log->pieces(), (Texts{"0", "7", " "}));
}

TEST_F(ConnectedWindowTest, AfterDisconnectAndConnectTheLogGoesOn) {
  connect("COM1");
  ports.com(1).send(Bytes{0x01});
  ASSERT_TRUE(logReaches("01 "));

  disconnect();
  EXPECT_EQ(status(), "COM1 je uzavřen....");
  EXPECT_FALSE(form().port().isOpen());
  EXPECT_TRUE(form().connectButton.Enabled());
  EXPECT_FALSE(form().disconnectButton.Enabled());
  // The window thread held still for the pause; the manual clock shows it.
  EXPECT_EQ(window->platform.now(), milliseconds(250));

  // A different port this time: the log keeps the 01 from COM1 and the 02 from COM3 follows it on
  // the same line.
  connect("COM3");
  EXPECT_EQ(status(), "COM3 je otevřen....");
  ports.com(3).send(Bytes{0x02});
  EXPECT_TRUE(logReaches("01 02 "));
}

struct IdleCase {
  const char* name;
  // Leaves the receiver with no byte to read.
  std::function<void(ConnectedWindowTest&, PseudoTerminal&)> leaveIdle;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name; without it a
// failure would print the struct as raw bytes.
void PrintTo(const IdleCase& c, std::ostream* out) { *out << c.name; }

class IdleReceiver : public ConnectedWindowTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleReceiver, UsesNoProcessorTimeAndLetsDisconnectAndConnectWork) {
  connect("COM1");
  ports.com(1).send(Bytes{0x05});
  ASSERT_TRUE(logReaches("05 "));
  GetParam().leaveIdle(*this, ports.com(1));

  // Measured only after the first byte was logged and the idle state was reached, so the work of
  // connecting does not count. The time is that of the whole process, but this thread sleeps
  // through the interval.
  const milliseconds before = processCpuTime();
  const std::optional<long> wakeUpsBefore = wakeUpsOfThread("receiver");
  ASSERT_TRUE(wakeUpsBefore);
  std::this_thread::sleep_for(milliseconds(300));
  // A spinning receiver would take about all of it; one that looked at the line every 20 ms would wake 15 times.
  EXPECT_LT(processCpuTime() - before, milliseconds(60));
  EXPECT_LE(*wakeUpsOfThread("receiver") - *wakeUpsBefore, 5);

  // For NoPortOpen this is the second disconnect in a row: the status must still name COM1, and
  // the connect that follows must still work.
  disconnect();
  EXPECT_EQ(status(), "COM1 je uzavřen....");
  EXPECT_FALSE(form().port().isOpen());
  connect("COM5");
  ports.com(5).send(Bytes{0x06});
  EXPECT_TRUE(logReaches("05 06 "));
}

INSTANTIATE_TEST_SUITE_P(
    States, IdleReceiver,
    ::testing::Values(IdleCase{"NoPortOpen", [](ConnectedWindowTest& test, PseudoTerminal&) { test.disconnect(); }},
                      IdleCase{"LineQuiet", [](ConnectedWindowTest&, PseudoTerminal&) {}},
                      IdleCase{"DeviceVanished", [](ConnectedWindowTest&, PseudoTerminal& line) { line.hangUp(); }}),
    [](const ::testing::TestParamInfo<IdleCase>& info) { return info.param.name; });

struct EndCase {
  const char* name;
  // Brings the receiver into the state the window is closed in.
  std::function<void(ConnectedWindowTest&)> reach;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class ClosingTheWindow : public ConnectedWindowTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ClosingTheWindow, EndsTheReceiverPromptly) {
  GetParam().reach(*this);
  // The watcher is released while the control it was given still exists. The clock starts after
  // that, so only the destruction of the window is timed.
  log.reset();
  const SteadyTime::time_point start = SteadyTime::now();
  window.reset();
  EXPECT_LT(elapsedSince(start), milliseconds(1000));
}

INSTANTIATE_TEST_SUITE_P(States, ClosingTheWindow,
                         ::testing::Values(EndCase{"PausedBeforeAnyConnect", [](ConnectedWindowTest&) {}},
                                           EndCase{"WaitingAfterDisconnect",
                                                   [](ConnectedWindowTest& test) {
                                                     test.connect("COM1");
                                                     test.disconnect();
                                                   }},
                                           EndCase{"Reading", [](ConnectedWindowTest& test) { test.connect("COM1"); }},
                                           EndCase{"WaitingForTheWindowThread",
                                                   [](ConnectedWindowTest& test) {
                                                     test.connect("COM1");
                                                     // Parentheses make this 32 bytes of value 7, where
                                                     // braces would make two bytes, 32 and 7. The
                                                     // receiver needs more to hand over after the first
                                                     // append, or it would not be waiting for this
                                                     // thread.
                                                     test.ports.com(1).send(Bytes(32, 0x07));
                                                     // The receiver goes on to its next piece and waits for it to be
                                                     // applied.
                                                     ASSERT_TRUE(test.someAppendCame());
                                                   }},
                                           EndCase{"PacingAfterAByte",
                                                   [](ConnectedWindowTest& test) {
                                                     test.connect("COM1");
                                                     test.ports.com(1).send(Bytes{0x07});
                                                     // The blank is the last piece of a byte, so once it
                                                     // shows, the receiver has handed over the whole
                                                     // byte.
                                                     ASSERT_TRUE(test.logReaches("07 "));
                                                   }},
                                           EndCase{"ReadingAVanishedDevice",
                                                   [](ConnectedWindowTest& test) {
                                                     test.connect("COM1");
                                                     // No wait follows, so the window may close before or
                                                     // after the receiver notices the hang-up; both must
                                                     // end in time.
                                                     test.ports.com(1).hangUp();
                                                   }}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quellarn
