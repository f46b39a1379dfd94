/*
 * Runs the serial device against a pseudo terminal, whose far end the tests use to send, receive
 * and stall bytes. Most tests open port "5", which a port map leads to the terminal's path, with
 * lock files kept in a temporary directory and write problems caught in a string stream.
 * HeldDeviceTest adds the ways another program can hold a port and expects the open, the probe and
 * the refusal text to agree. Times are checked against bounds on the real clock: a lower one shows
 * that a call waited, an upper one that it did not hang.
 */
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/pty_fixture.h"
#include "platform/system_serial_ports.h"

namespace quellarn {
namespace {

using namespace quellarn::testing;

class SerialDeviceTest : public ::testing::Test {
 protected:
  // Keeps the lock files out of the system's directories and lets the tests read what a failed
  // write reports. The stream belongs to the fixture and so outlives the devices, which are locals
  // of the tests.
  SerialOptions options() {
    SerialOptions options = timedOptionsWithLocksIn(lockDirectory_);
    options.writeProblems = &writeProblems_;
    return options;
  }
  // Built anew for each call, so an open and a later probe share no ports object; what they share
  // is the terminal and the lock directory.
  SystemSerialPorts ports() { return SystemSerialPorts(PortMap({{5, pty_.devicePath()}}), options()); }

  std::unique_ptr<SerialDevice> open(const LineSettings& settings = {}) {
    return deviceOrFailure(ports().open("5", settings));
  }

  // An open that succeeds against expectation is recorded as a failure, and Other is returned
  // because a successful result has no error to read.
  SerialError openError(const std::string& number = "5") {
    SerialResult<std::unique_ptr<SerialDevice>> device = ports().open(number, {});
    EXPECT_FALSE(device.ok());
    return device.ok() ? SerialError::Other : device.error();
  }

  // What an open of the port tells when it fails: the device it tried and why; the same as a probe tells.
  std::string refusal(const std::string& number = "5") { return refusal(ports(), number); }
  // Opens first and then probes the same port. The text is returned only if both name the same
  // device and the same error; otherwise a sentence comes back that matches no expected refusal.
  // The failed open must have let go of what it took, or the probe could find the port held by
  // this very process.
  static std::string refusal(SystemSerialPorts ports, const std::string& number) {
    const SerialResult<std::unique_ptr<SerialDevice>> device = ports.open(number, {});
    if (device) return "opened";
    const std::string told = device.failure().device + ": " + serialFailureText(device.failure());
    const SerialCheck probe = ports.probe(number);
    if (probe || probe.failure().device != device.failure().device || probe.error() != device.error()) {
      return "the probe tells otherwise than the open";
    }
    return told;
  }

  // The refusal as a user without rights to the device sees it: told by a child process that gives up root
  // first, where it has it.
  std::string refusalWithoutPermission() {
    ::chmod(pty_.devicePath().c_str(), 0);
    // Lock files can still be made, as in the system's lock directories.
    std::filesystem::permissions(lockDirectory_.path(),
                                 std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
    // The child writes its text to told[1] and the parent reads told[0] until the end of the
    // stream. The parent has to close its own copy of the write end before it reads, since
    // otherwise the end would not come and the loop would wait for ever.
    std::array<int, 2> told{};
    if (::pipe(told.data()) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
      constexpr uid_t kNobody = 65534;
      // The group goes first: once the user id is given up, the process may no longer change its
      // group. The child leaves through _exit, so it neither runs on into the rest of the test nor
      // destroys the fixture's objects, which the parent still uses.
      if (::getuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(1);
      const std::string text = refusal();
      (void)!::write(told[1], text.data(), text.size());
      ::_exit(0);
    }
    ::close(told[1]);
    std::string text;
    std::array<char, 256> chunk{};
    for (ssize_t length; (length = ::read(told[0], chunk.data(), chunk.size())) > 0;) text.append(chunk.data(), length);
    ::close(told[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Status 1 means that the rights could not be given up, so any text would have been told by
    // root, for whom mode 0 is no obstacle.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "the child could not give up root";
  }

  // Stops at `count` bytes or after two seconds. A read that ends without a byte is simply tried
  // again, so a slow line is no failure, and a line that loses bytes gives a short result for the
  // caller to compare.
  Bytes readBytes(SerialDevice& device, std::size_t count) {
    Bytes received;
    const Clock::time_point start = Clock::now();
    while (received.size() < count && elapsedSince(start) < milliseconds(2000)) {
      if (const auto byte = device.readByte()) received.push_back(*byte);
    }
    return received;
  }

  PseudoTerminal pty_;
  TempDir lockDirectory_;
  std::ostringstream writeProblems_;
};

TEST_F(SerialDeviceTest, CarriesEveryByteValueUnchangedBothWays) {
  const std::unique_ptr<SerialDevice> device = open({9600, StopBits::One, Parity::None, false});
  ASSERT_TRUE(device);
  EXPECT_TRUE(device->isOpen());
  // Values such as 0x03, 0x0D, 0x11 and 0x13 are ones that a terminal in its default mode acts on
  // or changes, so both directions have to be free of that handling.
  const Bytes bytes = everyByteValue();

  device->write(bytes);
  EXPECT_EQ(hex(pty_.receive(bytes.size())), hex(bytes));

  pty_.send(bytes);
  EXPECT_EQ(hex(readBytes(*device, bytes.size())), hex(bytes));
}

TEST_F(SerialDeviceTest, WriteAheadSendsOneByte) {
  const std::unique_ptr<SerialDevice> device = open();
  ASSERT_TRUE(device);
  device->write(Bytes{0x01, 0x03});
  device->writeAhead(0x11);
  EXPECT_EQ(hex(pty_.receive(3)), "01 03 11 ");
}

// A line that stops taking bytes holds a write only for the block's time on the wire (11 bytes at 9600 baud, 12 ms)
// and a second; the rest is given up and said in one line. Released, the line carries the next block whole and
// nothing of the one given up.
TEST_F(SerialDeviceTest, AWriteToAStalledLineGivesUpAfterItsTimeOnTheWireAndASecond) {
  const std::unique_ptr<SerialDevice> device = open({9600, StopBits::One, Parity::None, false});
  ASSERT_TRUE(device);
  pty_.stallOutput();

  const Clock::time_point start = Clock::now();
  device->write(Bytes{0x01, 0x03, 0x00, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x47, 0x0D});
  const milliseconds took = elapsedSince(start);
  // Without parity a byte takes ten bits on the wire: 110 bits at 9600 baud are 11.46 ms, rounded
  // up to 12, and the second on top makes 1012. The upper bound leaves room for a busy machine.
  EXPECT_GE(took, milliseconds(1012));
  EXPECT_LT(took, milliseconds(1500));
  EXPECT_EQ(writeProblems_.str(),
            "quellarn: " + pty_.devicePath() + ": the line took 0 of 11 bytes within 1012 ms; the rest is not sent\n");

  pty_.releaseOutput();
  writeProblems_.str("");
  device->write(Bytes{0x5A});
  // Asks for 12 bytes, the 11 given up and the new one, so that a leftover of the old block would
  // show up beside 0x5A.
  EXPECT_EQ(hex(pty_.receive(12, milliseconds(200))), "5A ");
  EXPECT_EQ(writeProblems_.str(), "");
}

TEST_F(SerialDeviceTest, ReadWithNothingReturnsNothingAfterItsTimeout) {
  const std::unique_ptr<SerialDevice> device = open();
  ASSERT_TRUE(device);
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(device->readByte(), std::nullopt);
  // The lower bound shows that the read waited for a byte, the upper one that it came back by
  // itself.
  EXPECT_GE(elapsedSince(start), milliseconds(15));
  EXPECT_LT(elapsedSince(start), milliseconds(1000));
}

TEST_F(SerialDeviceTest, BytesWaitingBeforeTheOpenAreFlushed) {
  pty_.send(Bytes{0xAA, 0xBB});
  const std::unique_ptr<SerialDevice> device = open();
  ASSERT_TRUE(device);
  // The two bytes were sent while the device was not yet open. An empty read here means that the
  // open dropped them, and the next send shows that later bytes still come through.
  EXPECT_EQ(device->readByte(), std::nullopt);
  pty_.send(Bytes{0x42});
  EXPECT_EQ(hex(readBytes(*device, 1)), "42 ");
}

// A purge between two reads ends the next one at once (its reader may be just about to start it), and only that one.
TEST_F(SerialDeviceTest, PurgeWithoutReadEndsTheNextReadAndKeepsReceivedBytes) {
  const std::unique_ptr<SerialDevice> device = open();
  ASSERT_TRUE(device);
  pty_.send(Bytes{0x07});
  device->purge();
  // Two purges with no read between them count as one: the first read ends empty, the second gets
  // 0x07, and the third waits out its time again.
  device->purge();
  Clock::time_point start = Clock::now();
  EXPECT_EQ(device->readByte(), std::nullopt);
  EXPECT_LT(elapsedSince(start), milliseconds(15));
  EXPECT_EQ(hex(readBytes(*device, 1)), "07 ");
  start = Clock::now();
  EXPECT_EQ(device->readByte(), std::nullopt);
  EXPECT_GE(elapsedSince(start), milliseconds(15));
}

// The silence after a byte is judged by what the driver holds, not by how long the reader took.
TEST_F(SerialDeviceTest, TheLineStaysQuietOnlyWhenNoByteIsHeldOrArrives) {
  const std::unique_ptr<SerialDevice> device = open();
  ASSERT_TRUE(device);
  pty_.send(Bytes{0x01, 0x03});
  // Takes one of the two bytes and leaves 0x03 with the driver.
  EXPECT_EQ(hex(readBytes(*device, 1)), "01 ");
  Clock::time_point start = Clock::now();
  EXPECT_FALSE(device->staysQuiet(std::chrono::microseconds(500000)));
  EXPECT_LT(elapsedSince(start), milliseconds(100)) << "a byte already held answers at once";
  EXPECT_EQ(hex(readBytes(*device, 1)), "03 ") << "and stays for the read";

  start = Clock::now();
  EXPECT_TRUE(device->staysQuiet(std::chrono::microseconds(20000)));
  EXPECT_GE(elapsedSince(start), milliseconds(20));

  device->close();
  start = Clock::now();
  EXPECT_TRUE(device->staysQuiet(std::chrono::microseconds(500000)));
  EXPECT_LT(elapsedSince(start), milliseconds(100)) << "a closed device waits for nothing";
}

TEST_F(SerialDeviceTest, TellsItsPathAndTheTimeOfOneCharacterAtItsSettings) {
  std::unique_ptr<SerialDevice> device = open({19200, StopBits::Two, Parity::Odd, true});
  ASSERT_TRUE(device);
  EXPECT_EQ(device->path(), pty_.devicePath());
  // A start bit, eight data bits, parity and two stop bits are 12 bits; 12 / 19200 s is 625
  // microseconds.
  EXPECT_EQ(device->characterTime(), std::chrono::microseconds(625));
  EXPECT_TRUE(device->takeChanges().empty());
  device->close();

  // A rate not chosen is the one the port has.
  termios attributes{};
  // The rate is changed through the fixture's own descriptor while the device is closed, so the
  // open that follows finds 4800 baud already set.
  ASSERT_EQ(::tcgetattr(pty_.deviceFd(), &attributes), 0);
  ::cfsetispeed(&attributes, B4800);
  ::cfsetospeed(&attributes, B4800);
  ASSERT_EQ(::tcsetattr(pty_.deviceFd(), TCSANOW, &attributes), 0);
  device = open({std::nullopt, StopBits::One, Parity::None, false});
  ASSERT_TRUE(device);
  // Ten bits at 4800 baud take 2083.3 microseconds, and the fraction is dropped.
  EXPECT_EQ(device->characterTime(), std::chrono::microseconds(2083));
}

TEST_F(SerialDeviceTest, AfterCloseNothingIsReadOrSent) {
  const std::unique_ptr<SerialDevice> device = open();
  ASSERT_TRUE(device);
  device->close();
  EXPECT_FALSE(device->isOpen());
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(device->readByte(), std::nullopt);
  EXPECT_LT(elapsedSince(start), milliseconds(15));
  // A closed device takes these calls, a second close included, without sending anything to the
  // far end.
  device->write(Bytes{0x02});
  device->writeAhead(0x03);
  device->purge();
  device->close();
  EXPECT_EQ(hex(pty_.receive(1, milliseconds(50))), "");
}

TEST_F(SerialDeviceTest, ReopenAfterCloseWorks) {
  std::unique_ptr<SerialDevice> first = open();
  ASSERT_TRUE(first);
  first->close();
  const std::unique_ptr<SerialDevice> again = open();
  ASSERT_TRUE(again);
  again->write(Bytes{0x5A});
  EXPECT_EQ(hex(pty_.receive(1)), "5A ");
}

TEST_F(SerialDeviceTest, TextThatNamesNoPortOpensNothing) {
  EXPECT_EQ(openError("5x"), SerialError::NoSuchPort);
  EXPECT_EQ(openError(""), SerialError::NoSuchPort);
  EXPECT_FALSE(ports().probe("0"));
  // Neither the opens nor the probe may leave a lock file behind for text that names no port.
  EXPECT_TRUE(lockDirectory_.fileNames().empty());
}

TEST_F(SerialDeviceTest, PathsThatAreNoSerialDeviceFail) {
  // It lies in the lock directory itself, so the listing at the end has to show this one name and
  // nothing that a failed open or probe left there.
  const std::filesystem::path regularFile = lockDirectory_.path() / "not-a-tty";
  std::ofstream(regularFile) << "x";
  struct PathCase {
    std::filesystem::path path;
    SerialError error;
  };
  for (const PathCase& row : {PathCase{lockDirectory_.path() / "missing", SerialError::NotFound},
                              PathCase{regularFile, SerialError::NotATerminal}}) {
    const SerialResult<std::unique_ptr<SerialDevice>> device = openSerialDevice(row.path, {}, options());
    ASSERT_FALSE(device.ok()) << row.path;
    EXPECT_EQ(device.error(), row.error) << row.path;
    EXPECT_FALSE(probeSerialDevice(row.path, options())) << row.path;
  }
  EXPECT_EQ(lockDirectory_.fileNames(), std::vector<std::string>{"not-a-tty"});
}

TEST_F(SerialDeviceTest, ProbeOpensAndLetsGo) {
  EXPECT_TRUE(ports().probe("5"));
  EXPECT_TRUE(lockDirectory_.fileNames().empty());
  // A port that the probe still held would be refused as busy here.
  EXPECT_TRUE(open());
}

// Another program holding the port, in each of the ways serial programs do.
class HeldDeviceTest : public SerialDeviceTest {
 protected:
  // `holder`: how the refusal names the holder; a process is named by its id, then its command name.
  void expectRefused(const std::string& holder = "another program") {
    EXPECT_EQ(openError(), SerialError::Busy);
    EXPECT_FALSE(ports().probe("5"));
    const std::string told = refusal();
    EXPECT_TRUE(told.starts_with(pty_.devicePath() + ": device in use by " + holder)) << told;
  }
  // Ends at the opening bracket because the command name of the process is not always known to the
  // test; a caller that knows it adds the name and the closing bracket. This is also why
  // expectRefused compares only the start of the text.
  static std::string process(pid_t pid) { return "process " + std::to_string(pid) + " ("; }
};

TEST_F(HeldDeviceTest, FlockOfAnotherOpenRefuses) {
  // A flock belongs to the open file description, so one taken through a second open in this same
  // process conflicts just as another program's would. A refused flock does not tell who holds the
  // lock, hence the general "another program".
  const UniqueFd other(::open(pty_.devicePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
  ASSERT_EQ(::flock(other.get(), LOCK_EX | LOCK_NB), 0);
  expectRefused();
}

TEST_F(HeldDeviceTest, OurOwnOpenDeviceRefusesUntilClosed) {
  std::unique_ptr<SerialDevice> first = open();
  ASSERT_TRUE(first);
  expectRefused(process(::getpid()));
  first->close();
  EXPECT_TRUE(open());
}

TEST_F(HeldDeviceTest, ExclusiveModeRefusesEvenForRoot) {
  // The kernel lets root open a terminal in exclusive mode, so under root a plain open() would not
  // be enough to refuse the port.
  ASSERT_EQ(::ioctl(pty_.deviceFd(), TIOCEXCL), 0);
  expectRefused();
  ASSERT_EQ(::ioctl(pty_.deviceFd(), TIOCNXCL), 0);
  EXPECT_TRUE(open());
}

TEST_F(HeldDeviceTest, LockFileOfLiveProcessRefuses) {
  // The parent process is alive and is not the test itself, so its id can stand for another
  // program's in the lock file.
  std::ofstream(lockDirectory_.path() / lockFileNameFor(pty_.devicePath())) << lockFileContent(::getppid());
  expectRefused(process(::getppid()));
}

TEST_F(HeldDeviceTest, LockFileNamesTheProgramThatHoldsThePort) {
  const OtherProgram minicom("minicom");
  std::ofstream(lockDirectory_.path() / lockFileNameFor(pty_.devicePath())) << lockFileContent(minicom.pid());
  expectRefused(process(minicom.pid()) + "minicom)");
}

// The other reasons a port is refused, each with the device it tried.
TEST_F(SerialDeviceTest, RefusalTellsTheDeviceAndTheReason) {
  const std::string missing = (lockDirectory_.path() / "ttyUSB7").string();
  EXPECT_EQ(refusal(SystemSerialPorts(PortMap({{7, missing}}), options()), "7"), missing + ": device not found");
  // Such text leads to no device, so the part before the colon is empty.
  EXPECT_EQ(refusal("5x"), ": no such port");
  EXPECT_EQ(refusalWithoutPermission(), pty_.devicePath() + ": access to the device denied");
}

TEST_F(SerialDeviceTest, StaleLockFileIsTakenOver) {
  // Linux gives out process ids up to 4194304 at most, so no live process can own this lock file.
  std::ofstream(lockDirectory_.path() / lockFileNameFor(pty_.devicePath())) << lockFileContent(999999999);
  EXPECT_TRUE(open());
}

TEST_F(SerialDeviceTest, OwnLockFileLastsWhileOpen) {
  std::unique_ptr<SerialDevice> device = open();
  ASSERT_TRUE(device);
  const std::filesystem::path lockFile = lockDirectory_.path() / lockFileNameFor(pty_.devicePath());
  std::ifstream content(lockFile);
  std::string pid;
  std::getline(content, pid);
  // getline drops the line end, which is put back to compare the whole line.
  EXPECT_EQ(pid + "\n", lockFileContent(::getpid()));
  device->close();
  EXPECT_FALSE(std::filesystem::exists(lockFile));
}

TEST_F(SerialDeviceTest, LockFileThroughALinkNamesTheDevice) {
  // The lock file is named after the device the link leads to, not after "port". Otherwise two
  // programs that reach one device by different paths would not see each other's lock.
  const std::filesystem::path link = lockDirectory_.path() / "port";
  std::filesystem::create_symlink(pty_.devicePath(), link);
  const SerialResult<std::unique_ptr<SerialDevice>> device = openSerialDevice(link, {}, options());
  ASSERT_TRUE(device.ok());
  EXPECT_TRUE(std::filesystem::exists(lockDirectory_.path() / lockFileNameFor(pty_.devicePath())));
}

}  // namespace
}  // namespace quellarn
