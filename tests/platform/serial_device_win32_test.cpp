/*
 * Runs the Windows serial device against FakeComm, which takes the place of the system's serial
 * calls, logs them and keeps its own clock. The tests open COM4 through the fixture, act on the
 * device, and then look at the fake port's DCB, timeouts, written bytes and call log. Two
 * parameterized suites cover the choices of the settings lists and the ways an unplugged adapter
 * answers a read. Since elapsed time is taken from the fake's clock, time-outs and reopen
 * intervals can be compared closely, without the slack a real clock needs.
 */
#include "platform/system_serial_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/fake_comm_win32.h"
#include "serial/line_choices.h"

namespace quellarn {
namespace {

using namespace std::chrono_literals;
using testing::FakeComm;

// The prefix names the device namespace, through which ports above COM9 can be reached as well.
constexpr const char* kCom4 = "\\\\.\\COM4";

class Win32SerialDevice : public ::testing::Test {
 protected:
  Win32SerialDevice() { comm.add(kCom4); }

  // A failed open is recorded with its reason and gives null, so each test has to check the
  // pointer before it uses the device.
  std::unique_ptr<SerialDevice> open(const LineSettings& settings = {}) {
    SerialResult<std::unique_ptr<SerialDevice>> opened = openSerialDevice(kCom4, settings, options);
    if (!opened.ok()) {
      ADD_FAILURE() << "COM4 did not open: " << serialErrorText(opened.error());
      return nullptr;
    }
    return std::move(opened.value());
  }
  FakeComm::Port& com4() { return comm.port(kCom4); }

  // Declared before `options`, which holds its address. It also outlives the devices, which are
  // locals of the tests and still make calls when they close.
  FakeComm comm;
  SerialOptions options{.calls = &comm, .reopenInterval = 1000ms};
};

// Every member of the DCB, so that a comparison shows which one differs.
std::string dcbText(const DCB& dcb) {
  std::string text;
  auto add = [&text](const char* name, unsigned long value) {
    text += std::string(name) + "=" + std::to_string(value) + " ";
  };
  add("BaudRate", dcb.BaudRate);
  add("fBinary", dcb.fBinary);
  add("fParity", dcb.fParity);
  add("fOutxCtsFlow", dcb.fOutxCtsFlow);
  add("fOutxDsrFlow", dcb.fOutxDsrFlow);
  add("fDtrControl", dcb.fDtrControl);
  add("fDsrSensitivity", dcb.fDsrSensitivity);
  add("fTXContinueOnXoff", dcb.fTXContinueOnXoff);
  add("fOutX", dcb.fOutX);
  add("fInX", dcb.fInX);
  add("fErrorChar", dcb.fErrorChar);
  add("fNull", dcb.fNull);
  add("fRtsControl", dcb.fRtsControl);
  add("fAbortOnError", dcb.fAbortOnError);
  add("XonLim", dcb.XonLim);
  add("XoffLim", dcb.XoffLim);
  add("ByteSize", dcb.ByteSize);
  add("Parity", dcb.Parity);
  add("StopBits", dcb.StopBits);
  // The cast keeps a character above 0x7F from turning negative and then into a huge number when
  // it is widened.
  add("XonChar", static_cast<unsigned char>(dcb.XonChar));
  add("XoffChar", static_cast<unsigned char>(dcb.XoffChar));
  add("ErrorChar", static_cast<unsigned char>(dcb.ErrorChar));
  add("EofChar", static_cast<unsigned char>(dcb.EofChar));
  add("EvtChar", static_cast<unsigned char>(dcb.EvtChar));
  return text;
}

// One choice of the four lists and the check box, and what the driver's DCB must hold after connect.
struct ListChoice {
  std::string name;
  // Positions count from 0, and -1 means nothing selected. Rate 6 is 9600 baud; stop bits 0, 1 and
  // 2 are one, one and a half and two; parity 0 to 3 are even, mark, none and odd.
  int baudRateIndex;
  int stopBitsIndex;
  int parityIndex;
  // Goes into fParity whatever the parity is: "NoParityChecked" expects the check to be on with
  // NOPARITY.
  bool checkParity;
  DWORD baudRate;
  BYTE stopBits;
  BYTE parity;
  // Milliseconds a byte's write may take: its bits' time on the wire, rounded up.
  DWORD writeMultiplier;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const ListChoice& choice, std::ostream* out) { *out << choice.name; }

std::vector<ListChoice> listChoices() {
  // Ten bits a byte at each rate of the list.
  const std::pair<DWORD, DWORD> kRates[] = {{110, 91},   {300, 34},   {600, 17},   {1200, 9},    {2400, 5},
                                            {4800, 3},   {9600, 2},   {14400, 1},  {19200, 1},   {38400, 1},
                                            {56000, 1},  {57600, 1},  {115200, 1}, {128000, 1},  {230400, 1},
                                            {256000, 1}, {460800, 1}, {921600, 1}, {1843200, 1}, {6250000, 1}};
  std::vector<ListChoice> choices;
  // The loop index is also the list position, so kRates has to keep the order of the list. The
  // multiplier is 10000 / rate rounded up: 110 baud gives 90.9 and so 91, 300 gives 33.3 and so
  // 34. From 14400 baud upwards a byte takes less than a millisecond, which still counts as 1.
  for (int i = 0; i < 20; ++i) {
    const auto [rate, multiplier] = kRates[i];
    choices.push_back({"Rate" + std::to_string(rate), i, 0, 2, false, rate, ONESTOPBIT, NOPARITY, multiplier});
  }
  choices.push_back({"OneAndAHalfStopBits", 6, 1, 2, false, 9600, ONE5STOPBITS, NOPARITY, 2});
  choices.push_back({"TwoStopBits", 6, 2, 2, false, 9600, TWOSTOPBITS, NOPARITY, 2});
  choices.push_back({"EvenParity", 6, 0, 0, false, 9600, ONESTOPBIT, EVENPARITY, 2});
  choices.push_back({"MarkParity", 6, 0, 1, false, 9600, ONESTOPBIT, MARKPARITY, 2});
  choices.push_back({"OddParityChecked", 6, 0, 3, true, 9600, ONESTOPBIT, ODDPARITY, 2});
  choices.push_back({"NoParityChecked", 6, 0, 2, true, 9600, ONESTOPBIT, NOPARITY, 2});
  // Eleven bits a byte at the slowest rate.
  choices.push_back({"SlowestWithParityAndTwoStopBits", 0, 2, 0, false, 110, TWOSTOPBITS, EVENPARITY, 110});
  // Nothing selected: the driver's own rate, stop bits and parity stay; its 4321 baud with parity and two stop bits
  // take twelve bits a byte.
  const DCB driver = FakeComm::driverDcb();
  // Twelve bits at 4321 baud take 2.8 ms, rounded up to 3.
  choices.push_back({"NothingSelected", -1, -1, -1, false, driver.BaudRate, driver.StopBits, driver.Parity, 3});
  return choices;
}

class ListChoices : public Win32SerialDevice, public ::testing::WithParamInterface<ListChoice> {};

TEST_P(ListChoices, GiveTheDriverExactlyTheirDcbAndTheLinesTimeouts) {
  const ListChoice& choice = GetParam();
  const auto device =
      open(lineSettingsOf(choice.baudRateIndex, choice.stopBitsIndex, choice.parityIndex, choice.checkParity));
  ASSERT_NE(device, nullptr);

  // Starting from the driver's own DCB means that a member not set below has to come through the
  // open as it was found. Comparing the texts then covers those members too.
  DCB expected = FakeComm::driverDcb();
  expected.BaudRate = choice.baudRate;
  expected.StopBits = choice.stopBits;
  expected.Parity = choice.parity;
  expected.fParity = choice.checkParity;
  expected.ByteSize = 8;
  expected.fBinary = TRUE;
  expected.fNull = FALSE;
  expected.EofChar = 1;
  EXPECT_EQ(dcbText(com4().dcb), dcbText(expected));

  // The driver allows a transfer its multiplier times the number of bytes, plus the constant. With
  // the read multiplier at 0 a read gets 20 ms whatever its size, while 11 bytes written at 9600
  // baud get 11 x 2 + 1000 = 1022 ms.
  const COMMTIMEOUTS& timeouts = com4().timeouts;
  EXPECT_EQ(timeouts.ReadIntervalTimeout, 0u);
  EXPECT_EQ(timeouts.ReadTotalTimeoutMultiplier, 0u);
  EXPECT_EQ(timeouts.ReadTotalTimeoutConstant, 20u);
  // A write that the line does not take gives up after the block's time on the wire and a second.
  EXPECT_EQ(timeouts.WriteTotalTimeoutMultiplier, choice.writeMultiplier);
  EXPECT_EQ(timeouts.WriteTotalTimeoutConstant, 1000u);
}

// The names become part of the test names, so they must be unique and hold no spaces or points, as
// in "OneAndAHalfStopBits".
INSTANTIATE_TEST_SUITE_P(Lists, ListChoices, ::testing::ValuesIn(listChoices()),
                         [](const ::testing::TestParamInfo<ListChoice>& info) { return info.param.name; });

TEST_F(Win32SerialDevice, OpensAloneSetsTimeoutsThenLineAndPutsTheFoundTimeoutsBackBeforeClosing) {
  auto device = open(lineSettingsOf(6, 0, 2, false));
  ASSERT_NE(device, nullptr);
  device->close();
  // The order matters as much as the calls. The five numbers are the read interval, read
  // multiplier, read constant, write multiplier and write constant; the last set is what the port
  // had before the open, and it can be put back only while the handle is still alive.
  EXPECT_EQ(comm.log,
            (std::vector<std::string>{"CreateFileA \\\\.\\COM4", "SetCommTimeouts 0 0 20 2 1000", "SetCommState",
                                      "PurgeComm 2", "SetCommTimeouts 7 8 9 10 11", "CloseHandle"}));
  EXPECT_EQ(comm.liveHandles(), 0);
  EXPECT_FALSE(device->isOpen());
}

TEST_F(Win32SerialDevice, WritesGoOutWholeTheAheadByteThroughTransmitCommCharAndNothingOnceClosed) {
  auto device = open();
  ASSERT_NE(device, nullptr);
  const std::uint8_t frame[] = {0x01, 0x03, 0x00, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0xA5, 0x5A};
  device->write(frame);
  device->writeAhead(13);
  // The fake keeps the byte sent ahead apart from the written ones, so 13 must appear in sentAhead
  // and not in the frame.
  EXPECT_EQ(com4().written, std::vector<std::uint8_t>(std::begin(frame), std::end(frame)));
  EXPECT_EQ(com4().sentAhead, std::vector<std::uint8_t>{13});

  device->close();
  device->write(frame);
  device->writeAhead(13);
  // Both counts are those from before the close: 11 written bytes and one sent ahead.
  EXPECT_EQ(com4().written.size(), sizeof frame);
  EXPECT_EQ(com4().sentAhead.size(), 1u);
}

TEST_F(Win32SerialDevice, AWriteTheLineDoesNotTakeIsGivenUpAndSaidOnce) {
  std::ostringstream problems;
  // Has to be set before the open, which is when the options are handed over.
  options.writeProblems = &problems;
  auto device = open(lineSettingsOf(6, 0, 2, false));
  ASSERT_NE(device, nullptr);
  // The other nine bytes are zero; the count of 11 is what the messages below depend on.
  const std::uint8_t frame[11] = {0x01, 0x03};

  com4().accepts = 4;
  device->write(frame);
  EXPECT_EQ(com4().written.size(), 4u);
  // 11 bytes at 2 ms and the margin.
  EXPECT_EQ(problems.str(),
            "quellarn: \\\\.\\COM4: the line took 4 of 11 bytes within 1022 ms; the rest is not sent\n");

  problems.str("");
  com4().failWrites = ERROR_GEN_FAILURE;
  device->write(frame);
  // Only the start is compared, because the wording of the reason after it is not fixed by this
  // test.
  EXPECT_TRUE(problems.str().starts_with("quellarn: \\\\.\\COM4: 0 of 11 bytes sent, then: ")) << problems.str();
}

TEST_F(Win32SerialDevice, ReadsOneByteAtATimeAndAnIdleReadTakesItsTimeout) {
  auto device = open();
  ASSERT_NE(device, nullptr);
  // 0x00 is the byte that a driver with fNull set would drop. It also has to come back as a value,
  // distinct from the empty result of an idle read.
  com4().input = {0x00, 0xFF};
  EXPECT_EQ(device->readByte(), std::optional<std::uint8_t>(0x00));
  EXPECT_EQ(device->readByte(), std::optional<std::uint8_t>(0xFF));

  const auto before = comm.now();
  EXPECT_EQ(device->readByte(), std::nullopt);
  // The fake's clock allows an exact comparison with the read time-out.
  EXPECT_EQ(comm.now() - before, 20ms);
}

TEST_F(Win32SerialDevice, TellsItsNameItsCharacterTimeAndWhetherTheLineStaysQuiet) {
  auto device = open(lineSettingsOf(6, 2, 0, false));
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->path(), kCom4);
  // Start, eight data bits, parity and two stop bits at 9600 baud.
  EXPECT_EQ(device->characterTime(), std::chrono::microseconds(1250));

  const auto before = comm.now();
  EXPECT_TRUE(device->staysQuiet(std::chrono::microseconds(3500)));
  EXPECT_GE(comm.now() - before, std::chrono::microseconds(3500));
  com4().input = {0x41};
  // The byte that breaks the silence is not used up by the check; the read that follows still gets
  // it.
  EXPECT_FALSE(device->staysQuiet(std::chrono::microseconds(3500)));
  EXPECT_EQ(device->readByte(), std::optional<std::uint8_t>(0x41));
}

TEST_F(Win32SerialDevice, APurgeEndsTheNextReadAndKeepsWhatHasCome) {
  auto device = open();
  ASSERT_NE(device, nullptr);
  com4().input = {0x41};
  device->purge();
  // The byte was there before the purge, and still this read comes back empty. The purge is then
  // spent, and the next read delivers the byte.
  EXPECT_EQ(device->readByte(), std::nullopt);
  EXPECT_EQ(device->readByte(), std::optional<std::uint8_t>(0x41));
}

TEST_F(Win32SerialDevice, APortHeldElsewhereOrAbsentDoesNotOpenAndSaysWhy) {
  comm.add("\\\\.\\COM2").heldElsewhere = true;
  // Probe and open are both tried on each port, since they have to give the same reason.
  EXPECT_EQ(probeSerialDevice("\\\\.\\COM2", options).error(), SerialError::Busy);
  SerialResult<std::unique_ptr<SerialDevice>> busy = openSerialDevice("\\\\.\\COM2", {}, options);
  ASSERT_FALSE(busy.ok());
  EXPECT_EQ(busy.error(), SerialError::Busy);
  EXPECT_EQ(busy.failure().device, "\\\\.\\COM2");

  EXPECT_EQ(probeSerialDevice("\\\\.\\COM9", options).error(), SerialError::NotFound);
  SerialResult<std::unique_ptr<SerialDevice>> absent = openSerialDevice("\\\\.\\COM9", {}, options);
  ASSERT_FALSE(absent.ok());
  EXPECT_EQ(absent.error(), SerialError::NotFound);

  // Our own open port counts as held too: a second open is refused and the first is untouched.
  auto device = open();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(probeSerialDevice(kCom4, options).error(), SerialError::Busy);
  EXPECT_TRUE(device->isOpen());
  // The refused probe may neither leave a handle of its own behind nor close the one the device
  // holds.
  EXPECT_EQ(comm.liveHandles(), 1);
}

// How an unplugged adapter answers the reads of a handle opened before: an error, or nothing at once.
struct Unplugging {
  const char* name;
  // What a read fails with, or 0 for a read that succeeds at once without a byte.
  DWORD readError;
};

void PrintTo(const Unplugging& unplugging, std::ostream* out) { *out << unplugging.name; }

class UnpluggedAdapter : public Win32SerialDevice, public ::testing::WithParamInterface<Unplugging> {};

TEST_P(UnpluggedAdapter, MakesNoSpinAndThePortComesBackWithItsSettings) {
  // These choices mean 115200 baud, two stop bits and checked odd parity, which the checks after
  // the reopening look for again.
  auto device = open(lineSettingsOf(12, 2, 3, true));
  ASSERT_NE(device, nullptr);
  com4().input = {0x01};
  ASSERT_EQ(device->readByte(), std::optional<std::uint8_t>(0x01));

  comm.unplug(kCom4, GetParam().readError);
  const auto unplugged = comm.now();
  constexpr int kReads = 500;
  // A reader usually loops, so a read that returned at once from a dead port would keep a
  // processor busy. 500 reads of at least 20 ms have to take at least 10 s of the fake's time.
  for (int i = 0; i < kReads; ++i) EXPECT_EQ(device->readByte(), std::nullopt);
  const auto gone = comm.now() - unplugged;
  // Every read took at least the read time-out, and the device was looked for about once a second.
  EXPECT_GE(gone, kReads * 20ms);
  // The first open is counted too and is taken off. If the reads took 10 s in all, 9 to 11
  // attempts are accepted.
  EXPECT_LE(comm.opensOf(kCom4) - 1, gone / 1000ms + 1);
  EXPECT_GE(comm.opensOf(kCom4) - 1, gone / 1000ms - 1);
  // All 500 failed reads report the loss once. Taking the changes also empties the list, so the
  // later call finds just the reopening.
  EXPECT_EQ(device->takeChanges(), std::vector<DeviceChange>{DeviceChange::Gone});
  // The dead handle was let go, once.
  EXPECT_EQ(std::count(comm.log.begin(), comm.log.end(), "CloseHandle"), 1);
  // An unplugged port still counts as open, so a loop that runs while isOpen() holds goes on
  // reading until the port is back.
  EXPECT_TRUE(device->isOpen());

  comm.plugIn(kCom4);
  // The port returns with the driver's own values, so the settings found further down can only
  // have been set by the reopening.
  com4().timeouts = FakeComm::driverTimeouts();
  com4().dcb = FakeComm::driverDcb();
  com4().input = {0x02};
  const auto pluggedIn = comm.now();
  std::optional<std::uint8_t> byte;
  // The first reads may fall before the next attempt to reopen. A hundred of them, at 20 ms or
  // more, cover twice the interval of 1000 ms.
  for (int i = 0; i < 100 && !byte; ++i) byte = device->readByte();
  EXPECT_EQ(byte, std::optional<std::uint8_t>(0x02));
  EXPECT_EQ(device->takeChanges(), std::vector<DeviceChange>{DeviceChange::Reopened});
  // At worst the port comes back just after an attempt: one full interval then passes, plus one
  // read.
  EXPECT_LE(comm.now() - pluggedIn, 1000ms + 20ms);
  // Opened again with the settings of the connect.
  EXPECT_EQ(com4().dcb.BaudRate, 115200u);
  EXPECT_EQ(com4().dcb.StopBits, TWOSTOPBITS);
  EXPECT_EQ(com4().dcb.Parity, ODDPARITY);
  EXPECT_EQ(com4().dcb.fParity, TRUE);
  EXPECT_EQ(com4().timeouts.ReadTotalTimeoutConstant, 20u);

  device->close();
  // The close puts back the time-outs the port had when it was plugged in again, so a reopened
  // port is left as it was found.
  EXPECT_EQ(com4().timeouts.ReadTotalTimeoutConstant, FakeComm::driverTimeouts().ReadTotalTimeoutConstant);
}

INSTANTIATE_TEST_SUITE_P(Adapters, UnpluggedAdapter,
                         ::testing::Values(Unplugging{"BadCommand", ERROR_BAD_COMMAND},
                                           Unplugging{"OperationAborted", ERROR_OPERATION_ABORTED},
                                           Unplugging{"DeviceNotConnected", ERROR_DEVICE_NOT_CONNECTED},
                                           Unplugging{"NothingAtOnce", 0}),
                         [](const ::testing::TestParamInfo<Unplugging>& info) { return info.param.name; });

}  // namespace
}  // namespace quellarn
