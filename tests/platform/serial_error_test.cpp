/*
 * Checks how serial-port failures become something to tell the user. An errno value is turned into
 * a SerialError, that error into a fixed text, and a SerialFailure into a sentence that may name
 * the process holding the device; meansNoDevice sorts the errors by whether a device was there at
 * all. A table drives the errno part, while the other tests call the functions directly with
 * values they build themselves. No device is opened and no test depends on another having run.
 */
#include "platform/serial_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>

namespace quellarn {
namespace {

// One row of the errno table. The name becomes the last part of the test's name, so it has to be
// unique in the table and made of letters, digits or underscores, as GoogleTest requires.
struct ErrnoCase {
  const char* name;
  int errnoValue;
  SerialError error;
  const char* text;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing row would show up as the raw bytes of the struct.
void PrintTo(const ErrnoCase& row, std::ostream* out) { *out << row.name; }


class SerialErrorFromErrno : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(SerialErrorFromErrno, MapsToErrorWithText) {
  const SerialError error = serialErrorFromErrno(GetParam().errnoValue);
  EXPECT_EQ(error, GetParam().error);
  // Looks up the text of the error just obtained, not of the expected one, so a row follows the
  // whole way from errno to words: ENXIO, then NotFound, then "device not found".
  EXPECT_EQ(serialErrorText(error), GetParam().text);
}

// Several errno values fold into one error, for instance EACCES, EPERM and EROFS into
// AccessDenied. EMFILE and 0 both end as Other with its general text, so a value that says nothing
// about the device still gives a usable message.
INSTANTIATE_TEST_SUITE_P(
    Table, SerialErrorFromErrno,
    ::testing::Values(ErrnoCase{"NoSuchFile", ENOENT, SerialError::NotFound, "device not found"},
                      ErrnoCase{"NoSuchDevice", ENODEV, SerialError::NotFound, "device not found"},
                      ErrnoCase{"NoSuchDeviceOrAddress", ENXIO, SerialError::NotFound, "device not found"},
                      ErrnoCase{"PathThroughAFile", ENOTDIR, SerialError::NotFound, "device not found"},
                      ErrnoCase{"Busy", EBUSY, SerialError::Busy, "device in use by another program"},
                      ErrnoCase{"LockHeld", EWOULDBLOCK, SerialError::Busy, "device in use by another program"},
                      ErrnoCase{"NoPermission", EACCES, SerialError::AccessDenied, "access to the device denied"},
                      ErrnoCase{"NotPermitted", EPERM, SerialError::AccessDenied, "access to the device denied"},
                      ErrnoCase{"ReadOnly", EROFS, SerialError::AccessDenied, "access to the device denied"},
                      ErrnoCase{"NotATerminal", ENOTTY, SerialError::NotATerminal, "not a serial device"},
                      ErrnoCase{"InputOutput", EIO, SerialError::DeviceFailed, "device error"},
                      ErrnoCase{"TooManyFiles", EMFILE, SerialError::Other, "device could not be opened"},
                      ErrnoCase{"Unknown", 0, SerialError::Other, "device could not be opened"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SerialErrorText, EveryErrorHasItsOwnText) {
  // A set drops duplicates, so its size is 7 only if the seven texts all differ; two errors
  // sharing a text would leave 6. An error added to the enum has to be added here by hand, along
  // with the count.
  const std::set<std::string_view> texts{
      serialErrorText(SerialError::NoSuchPort),   serialErrorText(SerialError::NotFound),
      serialErrorText(SerialError::Busy),         serialErrorText(SerialError::AccessDenied),
      serialErrorText(SerialError::NotATerminal), serialErrorText(SerialError::DeviceFailed),
      serialErrorText(SerialError::Other)};
  EXPECT_EQ(texts.size(), 7u);
  // No errno row leads to NoSuchPort, so its wording is checked here instead.
  EXPECT_EQ(serialErrorText(SerialError::NoSuchPort), "no such port");
}

// While the ports are looked for, only a device that is there but cannot be had is worth a word.
TEST(SerialError, NoDeviceMeansNothingThatCouldBeOpened) {
  // This list of three and the list of four below cover the same seven errors as the text test, so
  // each of those is placed on one side or the other.
  for (const SerialError error : {SerialError::NoSuchPort, SerialError::NotFound, SerialError::DeviceFailed}) {
    EXPECT_TRUE(meansNoDevice(error)) << serialErrorText(error);
  }
  for (const SerialError error :
       {SerialError::Busy, SerialError::AccessDenied, SerialError::NotATerminal, SerialError::Other}) {
    EXPECT_FALSE(meansNoDevice(error)) << serialErrorText(error);
  }
}

TEST(SerialFailureText, NamesTheHolderOfABusyDeviceWhereKnown) {
  SerialFailure busy(SerialError::Busy);
  EXPECT_EQ(serialFailureText(busy), "device in use by another program");
  // The process number alone is enough to change the sentence; the name, when it is known too,
  // only adds the parentheses.
  busy.holderPid = 812;
  EXPECT_EQ(serialFailureText(busy), "device in use by process 812");
  busy.holderName = "minicom";
  EXPECT_EQ(serialFailureText(busy), "device in use by process 812 (minicom)");
  SerialFailure denied(SerialError::AccessDenied);
  // A device path in the failure leaves the text as it was: the sentence for a denied device does
  // not mention it.
  denied.device = "/dev/ttyUSB0";
  EXPECT_EQ(serialFailureText(denied), "access to the device denied");
}

}  // namespace
}  // namespace quellarn
