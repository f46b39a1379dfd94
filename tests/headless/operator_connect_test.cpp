/*
 * Runs connectAsOperator against a form whose serial ports are faked and checks what the form then
 * asks to open. The fixture runs FormCreate first, the test hands over a LineChoice, and the fake
 * keeps the port name and settings of the open call. The lists are read back from the form as
 * well. The open fails in each case, so a row proves the request and the status text, not a
 * working connection.
 */
#include "headless/operator_connect.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/cp1250.h"
#include "support/manual_form.h"

namespace quellarn {
namespace {

// COM2 is the one port the scan finds; every open is recorded and fails, as a port that has gone would.
class RecordingPorts final : public SerialPorts {
 public:
  // A case that names no port therefore ends at COM2, while COM5 and COM98 show that a chosen port
  // need not be among the found ones.
  SerialCheck probe(std::string_view number) override {
    if (number == "2") return std::monostate{};
    return SerialError::NoSuchPort;
  }
  SerialResult<std::unique_ptr<SerialDevice>> open(std::string_view number, const LineSettings& settings) override {
    opened = "COM" + std::string(number);
    openedWith = settings;
    return SerialError::NoSuchPort;
  }

  // Stays empty until open is called, which tells a connect that was not pressed from one that
  // used default settings.
  std::optional<std::string> opened;
  LineSettings openedWith;
};

struct ConnectCase {
  const char* name;
  LineChoice choice;
  std::string port;
  LineSettings settings;
  // What the lists show afterwards: rate, stop bits and parity (UTF-8), and the check box.
  std::string shown;
};

void PrintTo(const ConnectCase& c, std::ostream* out) { *out << c.name; }

class ConnectAsOperator : public ::testing::TestWithParam<ConnectCase> {
 protected:
  ConnectAsOperator() { window.form.dispatch().run([this] { window.form.FormCreate(&window.form); }); }

  std::string shown() const {
    const TForm1& form = window.form;
    // The lists hold CP1250 text, so it is converted before it meets the UTF-8 expectation.
    return utf8FromCp1250(form.baudRateList.Text() + " " + form.stopBitsList.Text() + " " + form.parityList.Text()) +
           (form.checkParityBox.Checked() ? " checked" : " unchecked");
  }

  RecordingPorts ports;
  // Built from ports, so ports must stay declared above it: members are constructed in the order
  // of declaration.
  ManualForm window{ports};
};

TEST_P(ConnectAsOperator, ChoosesInTheWindowsListsAndPressesConnect) {
  const ConnectCase& c = GetParam();
  connectAsOperator(window.form, c.choice);
  // The next check dereferences opened, so the test must stop here when it is empty.
  ASSERT_TRUE(ports.opened) << "connect was not pressed";
  EXPECT_EQ(*ports.opened, c.port);
  EXPECT_EQ(ports.openedWith.baudRate, c.settings.baudRate);
  EXPECT_EQ(ports.openedWith.stopBits, c.settings.stopBits);
  EXPECT_EQ(ports.openedWith.parity, c.settings.parity);
  EXPECT_EQ(ports.openedWith.checkParity, c.settings.checkParity);
  EXPECT_EQ(shown(), c.shown);
  // The window says, as for the operator, that the port did not open.
  EXPECT_EQ(utf8FromCp1250(window.form.portStatus.Caption()), " Není otevřen");
}

// Members left out of a choice keep the window's starting values: port 98 with odd parity alone
// gives COM98 at 9600 baud, one stop bit, unchecked.
INSTANTIATE_TEST_SUITE_P(
    Choices, ConnectAsOperator,
    ::testing::Values(
        ConnectCase{"NothingChosenTakesWhatTheWindowStartsWith", {}, "COM2",
                    {9600, StopBits::One, Parity::None, false}, "9600 1 Žádná unchecked"},
        ConnectCase{"EverythingChosen", {5, 115200, StopBits::Two, Parity::Even, true}, "COM5",
                    {115200, StopBits::Two, Parity::Even, true}, "115200 2 Sudá checked"},
        ConnectCase{"OneAndAHalfStopBitsAndMark", {.stopBits = StopBits::OneAndHalf, .parity = Parity::Mark},
                    "COM2", {9600, StopBits::OneAndHalf, Parity::Mark, false}, "9600 1/2 Mark unchecked"},
        ConnectCase{"PortAndOddParityOnly", {.port = 98, .parity = Parity::Odd}, "COM98",
                    {9600, StopBits::One, Parity::Odd, false}, "9600 1 Lichá unchecked"},
        ConnectCase{"ParityCheckedOff", {.baudRate = 110, .checkParity = false}, "COM2",
                    {110, StopBits::One, Parity::None, false}, "110 1 Žádná unchecked"}),
    [](const ::testing::TestParamInfo<ConnectCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quellarn
