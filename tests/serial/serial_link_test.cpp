#include "serial/serial_link.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "serial/pty_ports.h"
#include "support/manual_form.h"

namespace quellarn {
namespace {

using namespace quellarn::testing;
using Texts = std::vector<std::string>;

// A serial link on the window's controls and pseudo-terminal ports, with no receiver thread: every step it takes
// around a connection is recorded, with what the window showed at that moment.
class SerialLinkTest : public ::testing::Test {
 protected:
  void connect(std::string_view utf8Text) {
    form.portList.setText(cp1250(utf8Text));
    link.connect();
  }
  std::string status() const { return utf8FromCp1250(form.portStatus.Caption()); }
  // Connect, disconnect, port settings, communication: "+" enabled, "-" disabled.
  std::string state() const {
    std::string shown;
    for (const TControl* control :
         std::initializer_list<const TControl*>{&form.connectButton, &form.disconnectButton, &form.portSettings, &form.communication}) {
      shown += control->Enabled() ? '+' : '-';
    }
    return shown;
  }
  // Whether a byte written through the handle comes out of that port's other end.
  bool writesReach(int number) {
    handle.write(Bytes{0xA5});
    return hex(ports.com(number).receive(1)) == "A5 ";
  }

  static constexpr const char* kPortOpen = "-+-+";

  PtyPorts ports;
  ManualForm window;
  TForm1& form = window.form;
  PortHandle handle;
  Texts steps;
  SerialLink link{
      {form.portList,
       {form.baudRateList, form.stopBitsList, form.parityList, form.dataBitsList},
       form.checkParityBox,
       form.portStatus,
       form.connectButton,
       form.disconnectButton,
       form.portSettings,
       form.communication},
      ports.ports(),
      handle,
      [this](std::chrono::milliseconds pause) {
        steps.push_back("pause " + std::to_string(pause.count()) + " ms: " + status() + " " + state() +
                        (handle.isOpen() ? " still open" : " closed"));
      },
      {.startReceiver = [this] { steps.push_back("start receiver"); },
       .connected = [this] { steps.push_back("connected " + state()); },
       .disconnected = [this] { steps.push_back(handle.isOpen() ? "disconnected, open" : "disconnected"); },
       .linkEvent = [this](const std::string& line) { events.push_back(line); }}};
  // The link events told, with the device paths of this run written as COM<n>'s device, "<COMn>", or "<absent>".
  Texts told() {
    Texts shown;
    for (std::string line : events) {
      for (const int number : PtyPorts::kMappedNumbers) {
        replaceAll(line, "(" + ports.com(number).devicePath() + ")", "(<COM" + std::to_string(number) + ">)");
      }
      replaceAll(line, "(" + ports.absentDevice() + ")", "(<absent>)");
      shown.push_back(line);
    }
    return shown;
  }
  static void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
  }

  Texts events;
};

TEST_F(SerialLinkTest, ScanListsTheOpenablePortsAndSelectsTheFirst) {
  const HeldByAnotherProgram holder(ports.com(3).devicePath());
  link.scanPorts();
  EXPECT_EQ(form.portList.Items(), (Texts{"COM1", "COM5", "COM12"}));
  EXPECT_EQ(form.portList.ItemIndex(), 0);
  EXPECT_EQ(form.portList.Text(), "COM1");
  // The held port is told; the numbers with no device behind them are not.
  EXPECT_EQ(told(), Texts{"quellarn: COM3 (<COM3>): not listed: device in use by another program"});
  // The probes left every port free and none open.
  EXPECT_FALSE(handle.isOpen());
  EXPECT_TRUE(ports.ports().probe("1"));
}

TEST_F(SerialLinkTest, ScanWithNothingOpenableLeavesTheListEmpty) {
  const HeldByAnotherProgram holders[] = {
      HeldByAnotherProgram(ports.com(1).devicePath()), HeldByAnotherProgram(ports.com(3).devicePath()),
      HeldByAnotherProgram(ports.com(5).devicePath()), HeldByAnotherProgram(ports.com(12).devicePath())};
  link.scanPorts();
  EXPECT_TRUE(form.portList.Items().empty());
  EXPECT_EQ(form.portList.ItemIndex(), -1);
  EXPECT_EQ(form.portList.Text(), "ComboBox1");

  // Connect without typing a name: the design text is too long to give a number, and none was given before.
  const std::string before = state();
  link.connect();
  EXPECT_EQ(status(), " Není otevřen");
  EXPECT_EQ(state(), before);
}

struct ConnectCase {
  const char* name;
  Texts earlier;       // connected (and disconnected again when they opened) first
  std::string typed;   // UTF-8
  int held;            // the port another program holds, or 0
  std::string status;  // UTF-8
  int opened;          // the port that opens, or 0
  std::string told;    // the link event of a port that did not open, devices as SerialLinkTest::told writes them
};

void PrintTo(const ConnectCase& c, std::ostream* out) { *out << c.name; }

class ConnectCases : public SerialLinkTest, public ::testing::WithParamInterface<ConnectCase> {};

TEST_P(ConnectCases, OpensThePortTheTextNames) {
  const ConnectCase& c = GetParam();
  for (const std::string& text : c.earlier) {
    connect(text);
    if (handle.isOpen()) link.disconnect();
  }
  events.clear();
  std::optional<HeldByAnotherProgram> holder;
  if (c.held != 0) holder.emplace(ports.com(c.held).devicePath());
  const std::string before = state();

  connect(c.typed);

  EXPECT_EQ(status(), c.status);
  // The status line holds code page 1250.
  EXPECT_EQ(form.portStatus.Caption(), cp1250(c.status));
  if (c.opened == 0) {
    EXPECT_FALSE(handle.isOpen());
    EXPECT_EQ(state(), before);
    EXPECT_EQ(told(), Texts{c.told});
  } else {
    EXPECT_EQ(told(), Texts{});
    EXPECT_TRUE(writesReach(c.opened));
    EXPECT_EQ(state(), kPortOpen);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ConnectCases,
    ::testing::Values(
        ConnectCase{"FourCharacters", {}, "COM1", 0, "COM1 je otevřen....", 1, ""},
        ConnectCase{"FiveCharacters", {}, "COM12", 0, "COM12 je otevřen....", 12, ""},
        ConnectCase{"TypedPortNotInTheList", {}, "COM5", 0, "COM5 je otevřen....", 5, ""},
        ConnectCase{"PrefixNeverLookedAt", {}, "xyz5", 0, "xyz5 je otevřen....", 5, ""},
        ConnectCase{
            "SixCharactersReuseThePreviousPortAndShowFive", {"COM3"}, "COM123", 0, "COM12 je otevřen....", 3, ""},
        ConnectCase{"ThreeCharactersReuseThePreviousPort", {"COM5"}, "COM", 0, "COM je otevřen....", 5, ""},
        ConnectCase{"AFailedAttemptAlsoSetsThePort", {"COM3", "COM7"}, "COM123", 0, " Není otevřen", 0,
                    "quellarn: COM7 (<absent>): not opened: device not found"},
        ConnectCase{"SixCharactersBeforeAnyConnect", {}, "COM123", 0, " Není otevřen", 0,
                    "quellarn: COMxx: not opened: no such port"},
        ConnectCase{"NoDeviceBehindThePort", {}, "COM7", 0, " Není otevřen", 0,
                    "quellarn: COM7 (<absent>): not opened: device not found"},
        ConnectCase{"LeadingZeroNamesNoPort", {}, "COM01", 0, " Není otevřen", 0,
                    "quellarn: COM01: not opened: no such port"},
        ConnectCase{"PortHeldByAnotherProgram", {}, "COM1", 1, " Není otevřen", 0,
                    "quellarn: COM1 (<COM1>): not opened: device in use by another program"}),
    [](const ::testing::TestParamInfo<ConnectCase>& info) { return info.param.name; });

TEST_F(SerialLinkTest, ConnectLetsTheReceiverReadTheNewPort) {
  connect("COM1");
  EXPECT_EQ(steps, (Texts{"start receiver", std::string("connected ") + kPortOpen}));
  const std::shared_ptr<SerialDevice> device = link.receiverPort().awaitDevice();
  ASSERT_TRUE(device);
  ports.com(1).send(Bytes{0x07});
  EXPECT_EQ(device->readByte(), std::optional<std::uint8_t>{0x07});
}

TEST_F(SerialLinkTest, DisconnectShowsItPausesThenClosesAndReleasesThePort) {
  connect("COM1");
  steps.clear();
  link.disconnect();

  EXPECT_EQ(steps, (Texts{"pause 250 ms: COM1 je uzavřen.... +-+- still open", "disconnected"}));
  EXPECT_EQ(status(), "COM1 je uzavřen....");
  EXPECT_EQ(state(), "+-+-");
  EXPECT_FALSE(handle.isOpen());
  // Writes send nothing now, and the port is free for anyone again.
  handle.write(Bytes{0x01});
  EXPECT_TRUE(ports.com(1).receive(1, milliseconds(50)).empty());
  EXPECT_TRUE(ports.ports().probe("1"));
}

TEST_F(SerialLinkTest, SelectedItemsGoOnTheLineWithEightDataBitsAlways) {
  PseudoTerminal& line = ports.com(1);
  setSpeed(line.deviceFd(), B2400);
  link.fillLists();
  form.baudRateList.setItemIndex(12);  // 115200
  form.stopBitsList.setItemIndex(2);   // 2 stop bits
  form.dataBitsList.setItemIndex(0);   // "5" data bits
  form.checkParityBox.setChecked(true);
  connect("COM1");
  ASSERT_TRUE(handle.isOpen());

  const termios attributes = attributesOf(line.deviceFd());
  EXPECT_EQ(attributes.c_cflag & CSIZE, tcflag_t{CS8});
  EXPECT_EQ(::cfgetospeed(&attributes), speed_t{B115200});
  EXPECT_NE(attributes.c_cflag & CSTOPB, tcflag_t{0});
  EXPECT_NE(attributes.c_iflag & INPCK, tcflag_t{0});

  // Closing writes back what the port had.
  link.disconnect();
  const termios after = attributesOf(line.deviceFd());
  EXPECT_EQ(::cfgetospeed(&after), speed_t{B2400});
  EXPECT_EQ(after.c_cflag & CSTOPB, tcflag_t{0});
}

TEST_F(SerialLinkTest, ARateTypedRatherThanSelectedLeavesThePortsRate) {
  PseudoTerminal& line = ports.com(1);
  setSpeed(line.deviceFd(), B2400);
  link.fillLists();
  form.baudRateList.setText("12345");
  ASSERT_EQ(form.baudRateList.ItemIndex(), -1);
  connect("COM1");
  ASSERT_TRUE(handle.isOpen());

  const termios attributes = attributesOf(line.deviceFd());
  EXPECT_EQ(::cfgetospeed(&attributes), speed_t{B2400});
}

}  // namespace
}  // namespace quellarn
