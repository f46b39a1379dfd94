/*
 * Feeds settings text straight to parseSettings and compares the resulting Settings and the report
 * with a table; no file is read. One table covers the [General], [CardTable], [Ports] and [Log]
 * sections, the other the [Line] section, each with its own test body. Both tables hold parsing to
 * the same habit: a damaged line is reported with its number and skipped, and the lines after it
 * still count. Rows name just what differs from the shipped or default values.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace quellarn {
namespace {

using namespace std::string_view_literals;

TEST(ShippedSettings, ThreeCardsInOrder) {
  const Settings shipped = shippedSettings();
  // Vectors compare element by element, so this checks the order of the cards too. The extra
  // parentheses keep the preprocessor from splitting the macro's arguments at the commas inside
  // the braces.
  EXPECT_EQ(shipped.cardTable, (std::vector<CardEntry>{{16324739, 100}, {16320958, 200}, {16319347, 300}}));
  EXPECT_TRUE(shipped.ports.empty());
  EXPECT_EQ(shipped.log, (LogSettings{.traffic = "", .trafficMaxMB = 10, .status = ""}));
}

// What a file should give: the shipped settings with the fields named here replaced.
struct ParseCase {
  const char* name;
  // A view, so the characters must outlive the tests, as string literals and the constants below
  // do. The row with a zero byte needs the sv suffix: built from a plain literal, the view would
  // end at that byte. The text may start with a byte order mark, use Windows line ends and lack a
  // final line end; in "bad\r\n3=4" the last line still gives card 3 the code 4.
  std::string_view text;
  // Empty means the shipped directory stays. A value is trimmed at both ends and gets a slash if
  // it has none, so "  /srv/Uniform Server/www  " becomes "/srv/Uniform Server/www/". An empty
  // value is reported but does not count as given: of an empty one, /a and /b in that order, /a
  // applies and only /b is reported as given again.
  std::optional<std::string> exchangeDir;
  // Empty means the shipped table stays, while an empty vector means no cards at all. The section
  // header alone replaces the shipped table, even if no good line follows it. A section that comes
  // up twice adds to one table, and a card given again keeps its first code: 1=1 in the first part
  // and 2=2, 1=3 in the second give {1, 1} and {2, 2}.
  std::optional<std::vector<CardEntry>> cardTable;
  // Not optional, since the shipped settings map no ports. The value ends before a semicolon that
  // follows a space, so "/dev/ttyACM0 ; the card reader" gives "/dev/ttyACM0", but a space inside
  // a path is kept. COM98 may come before COM10 in the text, as the map sorts by number.
  std::map<int, std::string> ports;
  std::string report;
  // Rows that leave this out expect the defaults of LogSettings, which therefore have to agree
  // with the shipped log settings. TrafficMaxMB takes 1 to 4096: after 0, 4097, 1.5 and an empty
  // value are refused, 4096 is the first good one and applies, and the valid 1 after it is
  // reported as given again.
  LogSettings log = {};
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class ParseSettings : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseSettings, GivesSettingsAndReport) {
  const ParseCase& c = GetParam();
  // Starting from the shipped settings lets a row stay silent about a field, and a change to a
  // shipped value needs no change in the table.
  Settings expected = shippedSettings();
  if (c.exchangeDir) expected.exchangeDir = *c.exchangeDir;
  // Replaces the whole table; cards of the row are not merged with the shipped ones.
  if (c.cardTable) expected.cardTable = *c.cardTable;
  // Set without a condition, so a row that names no ports demands that none were read.
  expected.ports = c.ports;
  expected.log = c.log;

  std::ostringstream errors;
  // The name is only the label put in front of each report, as in "quellarn.ini:6:"; nothing of
  // that name is opened.
  const Settings parsed = parseSettings(c.text, "quellarn.ini", errors);
  // Compared field by field so that a failure tells which part went wrong. The line choice is left
  // to ParseLineSection.
  EXPECT_EQ(parsed.exchangeDir, expected.exchangeDir);
  EXPECT_EQ(parsed.cardTable, expected.cardTable);
  EXPECT_EQ(parsed.ports, expected.ports);
  EXPECT_EQ(parsed.log, expected.log);
  // Compares the reports as one text, so a missing, additional or misplaced one fails the row.
  EXPECT_EQ(errors.str(), c.report);
}

// 310 characters before the line end, which is over the limit for a line.
const std::string kLongLine = "COM1=/dev/" + std::string(300, 'x') + "\n";
const std::string kLongLineFile = "[Ports]\n" + kLongLine + "COM2=/dev/ttyS1\n";
// 170 characters, so the line with "COM1=" in front has 175 and still has to be accepted. Together
// with the line of 310 this brackets the limit without fixing it.
const std::string kLongPath = "/dev/serial/by-path/" + std::string(150, 'p');
// These strings have to stay above the table: objects at this level are initialised from top to
// bottom, and the rows refer to them.
const std::string kLongPathFile = "[Ports]\nCOM1=" + kLongPath + "\n";

// In the long row of bad lines, "[CardTable" lacks its bracket and opens no section, so the
// ExchangeDir below it is still read in [General] and reported as given again, not as a bad card
// number. Card numbers span the signed 32-bit range, so 2147483648 is refused and -2147483648
// accepted; the latter is written as -2147483647 - 1 because 2147483648 does not fit an int.
// Worker codes go from 0 to 4294967295, and leading zeros do not matter: 0042 is 42.
const ParseCase kParseCases[] = {
    {.name = "EmptyFileGivesShippedSettings", .text = "", .exchangeDir = {}, .cardTable = {}, .ports = {}, .report = ""},
    {.name = "CommentsBlanksAndUnknownSectionsAreIgnored",
     .text = "; comment\n# another\n\n[Future]\nCOM1=/dev/ttyS0\nno pair here\n[CardTable2]\n1=1\n",
     .exchangeDir = {},
     .cardTable = {},
     .ports = {},
     .report = "quellarn.ini:6: expected [section] or name=value\n"},
    {.name = "CardTableReplacesShippedOneInFileOrder",
     .text = "[CardTable]\n22222222=7\n11111111=0\n-1234567=0042\n2147483647=4294967295\n",
     .exchangeDir = {},
     .cardTable = std::vector<CardEntry>{{22222222, 7}, {11111111, 0}, {-1234567, 42}, {2147483647, 4294967295}},
     .ports = {},
     .report = ""},
    {.name = "EmptyCardTableSectionGivesEmptyTable",
     .text = "[CardTable]\n[General]\n",
     .exchangeDir = {},
     .cardTable = std::vector<CardEntry>{},
     .ports = {},
     .report = ""},
    {.name = "CardTableOfBadLinesOnlyGivesEmptyTable",
     .text = "[CardTable]\nnonsense\n123=abc\n",
     .exchangeDir = {},
     .cardTable = std::vector<CardEntry>{},
     .ports = {},
     .report = "quellarn.ini:2: expected [section] or name=value\n"
               "quellarn.ini:3: worker code 'abc' is not a non-negative integer\n"},
    {.name = "CardTableInTwoPartsIsOneTable",
     .text = "[CardTable]\n1=1\n[Ports]\nCOM1=/dev/ttyS0\n[cardtable]\n2=2\n1=3\n",
     .exchangeDir = {},
     .cardTable = std::vector<CardEntry>{{1, 1}, {2, 2}},
     .ports = {{1, "/dev/ttyS0"}},
     .report = "quellarn.ini:7: card number 1 given again\n"},
    {.name = "BadLinesAreReportedWithTheirLineAndSkipped",
     .text = "Orphan=1\n"                         // 1
             "[General]\n"                        // 2
             "ExchangeDir=/srv/exchange\n"        // 3
             "this line has no equals sign\n"     // 4
             "Colour=blue\n"                      // 5
             "[CardTable\n"                       // 6: still [General] below
             "ExchangeDir=/srv/other\n"           // 7
             "[CardTable]\n"                      // 8
             "16324739=100\n"                     // 9
             "1234abcd=5\n"                       // 10
             "2147483648=1\n"                     // 11
             "-2147483648=1\n"                    // 12
             "12345678=-1\n"                      // 13
             "12345678=\n"                        // 14
             "87654321=x\n"                       // 15
             "87654322=4294967296\n"              // 16
             "16324739=999\n"                     // 17
             "=5\n"                               // 18
             "55555555=5\n",                      // 19
     .exchangeDir = "/srv/exchange/",
     .cardTable = std::vector<CardEntry>{{16324739, 100}, {-2147483647 - 1, 1}, {55555555, 5}},
     .ports = {},
     .report = "quellarn.ini:1: entry outside any section\n"
               "quellarn.ini:4: expected [section] or name=value\n"
               "quellarn.ini:5: unknown key 'Colour' in [General]\n"
               "quellarn.ini:6: expected [section] or name=value\n"
               "quellarn.ini:7: ExchangeDir given again\n"
               "quellarn.ini:10: card number '1234abcd' is not a 32-bit integer\n"
               "quellarn.ini:11: card number '2147483648' is not a 32-bit integer\n"
               "quellarn.ini:13: worker code '-1' is not a non-negative integer\n"
               "quellarn.ini:14: worker code '' is not a non-negative integer\n"
               "quellarn.ini:15: worker code 'x' is not a non-negative integer\n"
               "quellarn.ini:16: worker code '4294967296' is not a non-negative integer\n"
               "quellarn.ini:17: card number 16324739 given again\n"
               "quellarn.ini:18: card number '' is not a 32-bit integer\n"},
    {.name = "ExchangeDirWithoutSlashGetsOne",
     .text = "[General]\nExchangeDir=/srv/exchange\n",
     .exchangeDir = "/srv/exchange/",
     .cardTable = {},
     .ports = {},
     .report = ""},
    {.name = "ExchangeDirWithSlashKeepsIt",
     .text = "[General]\nExchangeDir=/srv/exchange/\n",
     .exchangeDir = "/srv/exchange/",
     .cardTable = {},
     .ports = {},
     .report = ""},
    {.name = "ExchangeDirIsTrimmedButKeepsInnerSpaces",
     .text = "[General]\nExchangeDir =  /srv/Uniform Server/www  \n",
     .exchangeDir = "/srv/Uniform Server/www/",
     .cardTable = {},
     .ports = {},
     .report = ""},
    {.name = "EmptyExchangeDirIsReportedAndTheNextOneApplies",
     .text = "[General]\nExchangeDir=\nExchangeDir=/a\nExchangeDir=/b\n",
     .exchangeDir = "/a/",
     .cardTable = {},
     .ports = {},
     .report = "quellarn.ini:2: ExchangeDir is empty\nquellarn.ini:4: ExchangeDir given again\n"},
    {.name = "PortsMapComNumbersToDevicePaths",
     .text = "[Ports]\nCOM1=/dev/ttyS0\ncom2 = /dev/ttyUSB0 \nCOM98=/dev/serial/by-id/usb-FTDI if00\n"
             "COM10=/dev/ttyACM0 ; the card reader\n",
     .exchangeDir = {},
     .cardTable = {},
     .ports = {{1, "/dev/ttyS0"}, {2, "/dev/ttyUSB0"}, {10, "/dev/ttyACM0"}, {98, "/dev/serial/by-id/usb-FTDI if00"}},
     .report = ""},
    {.name = "BadPortKeysAreReported",
     .text = "[Ports]\nCOM0=/dev/a\nCOM99=/dev/b\nCOMx=/dev/c\nCOM1a=/dev/d\nCOM=/dev/e\nLPT1=/dev/f\n"
             "COM-1=/dev/g\nCOM3=/dev/ttyS2\nCOM3=/dev/ttyS3\nCOM4=\n",
     .exchangeDir = {},
     .cardTable = {},
     .ports = {{3, "/dev/ttyS2"}},
     .report = "quellarn.ini:2: port 'COM0' is not COM1 to COM98\n"
               "quellarn.ini:3: port 'COM99' is not COM1 to COM98\n"
               "quellarn.ini:4: port 'COMx' is not COM1 to COM98\n"
               "quellarn.ini:5: port 'COM1a' is not COM1 to COM98\n"
               "quellarn.ini:6: port 'COM' is not COM1 to COM98\n"
               "quellarn.ini:7: port 'LPT1' is not COM1 to COM98\n"
               "quellarn.ini:8: port 'COM-1' is not COM1 to COM98\n"
               "quellarn.ini:10: COM3 given again\n"
               "quellarn.ini:11: COM4 has no device path\n"},
    {.name = "SectionAndKeyNamesIgnoreCase",
     .text = "[GENERAL]\nexchangedir=/a\n[ports]\nCom5=/dev/ttyS4\n",
     .exchangeDir = "/a/",
     .cardTable = {},
     .ports = {{5, "/dev/ttyS4"}},
     .report = ""},
    {.name = "WindowsLineEndsAndByteOrderMark",
     .text = "\xEF\xBB\xBF[General]\r\nExchangeDir=/a\r\n[CardTable]\r\n1=2\r\nbad\r\n3=4",
     .exchangeDir = "/a/",
     .cardTable = std::vector<CardEntry>{{1, 2}, {3, 4}},
     .ports = {},
     .report = "quellarn.ini:5: expected [section] or name=value\n"},
    {.name = "IndentedLinesAreNotJoinedToTheValueAbove",
     .text = "[CardTable]\n11111111=1\n    22222222=2\n\t33333333=3\n",
     .exchangeDir = {},
     .cardTable = std::vector<CardEntry>{{11111111, 1}, {22222222, 2}, {33333333, 3}},
     .ports = {},
     .report = ""},
    {.name = "TooLongLineIsSkippedWhole",
     .text = kLongLineFile,
     .exchangeDir = {},
     .cardTable = {},
     .ports = {{2, "/dev/ttyS1"}},
     .report = "quellarn.ini:2: line too long\n"},
    {.name = "LongDevicePathFits",
     .text = kLongPathFile,
     .exchangeDir = {},
     .cardTable = {},
     .ports = {{1, kLongPath}},
     .report = ""},
    {.name = "LineWithZeroByteIsSkipped",
     .text = "[Ports]\nCOM1=/dev/tty\0S0\nCOM2=/dev/ttyS1\n"sv,
     .exchangeDir = {},
     .cardTable = {},
     .ports = {{2, "/dev/ttyS1"}},
     .report = "quellarn.ini:2: zero byte in the line\n"},
    {.name = "LogFilesAndTheTrafficLogsSize",
     .text = "[Log]\nTraffic=/var/log/quellarn/traffic.jsonl\ntrafficmaxmb = 25\nStatus=/run/quellarn/status.json\n",
     .exchangeDir = {},
     .cardTable = {},
     .ports = {},
     .report = "",
     .log = {.traffic = "/var/log/quellarn/traffic.jsonl", .trafficMaxMB = 25, .status = "/run/quellarn/status.json"}},
    {.name = "DamagedLogLinesAreReportedAndTheFirstGoodValueApplies",
     .text = "[Log]\n"                 // 1
             "Traffic=\n"              // 2
             "Traffic=a.jsonl\n"       // 3
             "Traffic=b.jsonl\n"       // 4
             "TrafficMaxMB=0\n"        // 5
             "TrafficMaxMB=4097\n"     // 6
             "TrafficMaxMB=1.5\n"      // 7
             "TrafficMaxMB=\n"         // 8
             "TrafficMaxMB=4096\n"     // 9
             "TrafficMaxMB=1\n"        // 10
             "Status=\n"               // 11
             "Status=s.json\n"         // 12
             "Status=t.json\n"         // 13
             "Rotate=1\n",             // 14
     .exchangeDir = {},
     .cardTable = {},
     .ports = {},
     .report = "quellarn.ini:2: Traffic is empty\n"
               "quellarn.ini:4: Traffic given again\n"
               "quellarn.ini:5: TrafficMaxMB '0' is not a whole number from 1 to 4096\n"
               "quellarn.ini:6: TrafficMaxMB '4097' is not a whole number from 1 to 4096\n"
               "quellarn.ini:7: TrafficMaxMB '1.5' is not a whole number from 1 to 4096\n"
               "quellarn.ini:8: TrafficMaxMB '' is not a whole number from 1 to 4096\n"
               "quellarn.ini:10: TrafficMaxMB given again\n"
               "quellarn.ini:11: Status is empty\n"
               "quellarn.ini:13: Status given again\n"
               "quellarn.ini:14: unknown key 'Rotate' in [Log]\n",
     .log = {.traffic = "a.jsonl", .trafficMaxMB = 4096, .status = "s.json"}},
};

// Takes each test's name from its row, so a failure names the case and a single one can be chosen
// with a filter. Row names must stay unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Files, ParseSettings, ::testing::ValuesIn(kParseCases),
                         [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// The port and line the unattended mode connects with.
struct LineCase {
  const char* name;
  // Also a view; the rows pass string literals, which last as long as the program.
  std::string_view text;
  // Keys a row does not name stay at the defaults of LineChoice, which stand for what the file
  // leaves to the window.
  LineChoice line;
  // A refused value is quoted as it stood in the file, and for a baud rate the report goes on to
  // list all the rates that are accepted.
  std::string report;
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class ParseLineSection : public ::testing::TestWithParam<LineCase> {};

TEST_P(ParseLineSection, GivesTheChoiceAndReport) {
  const LineCase& c = GetParam();
  std::ostringstream errors;
  // The same parser as above, given the whole text; rows may hold other sections as well, and
  // [General] alone must leave the line choice untouched.
  const Settings parsed = parseSettings(c.text, "quellarn.ini", errors);
  // Only the line choice is compared here, one member at a time, so a failure points at the key
  // that was misread.
  EXPECT_EQ(parsed.line.port, c.line.port);
  EXPECT_EQ(parsed.line.baudRate, c.line.baudRate);
  EXPECT_EQ(parsed.line.stopBits, c.line.stopBits);
  EXPECT_EQ(parsed.line.parity, c.line.parity);
  EXPECT_EQ(parsed.line.checkParity, c.line.checkParity);
  // Also checked for rows with good values only, where an empty report shows that no valid key was
  // complained about.
  EXPECT_EQ(errors.str(), c.report);
}

// The first good value of a key wins: Baud=1200 then Baud=2400 gives 1200 and a report. A bad
// value does not take that place, so Baud=0 then Baud=57600 gives 57600. The value has to match as
// a whole, which is why "9600 baud" is refused though it begins with a valid rate, and 31250 is
// refused for not being in the list. DataBits has no member in the choice: 8 is accepted without
// effect, other values are reported. A second [Line] section adds to the first.
const LineCase kLineCases[] = {
    {"NoSectionLeavesEverythingToTheWindow", "[General]\nExchangeDir=/a\n", {}, ""},
    {"EveryKey",
     "[Line]\nPort=COM3\nBaud=19200\nStopBits=2\nParity=even\nDataBits=8\nCheckParity=1\n",
     {3, 19200, StopBits::Two, Parity::Even, true},
     ""},
    {"NamesAndValuesIgnoreCase", "[LINE]\nport=com12\nPARITY=Odd\ncheckparity=0\n",
     {.port = 12, .parity = Parity::Odd, .checkParity = false}, ""},
    {"OneAndAHalfStopBitsAndMarkParity", "[Line]\nStopBits=1.5\nParity=mark\n",
     {.stopBits = StopBits::OneAndHalf, .parity = Parity::Mark}, ""},
    {"FirstAndLastRateOfTheList", "[Line]\nBaud=110\n[Line]\nParity=none\nStopBits=1\n",
     {.baudRate = 110, .stopBits = StopBits::One, .parity = Parity::None}, ""},
    {"HighestRate", "[Line]\nBaud=6250000\n", {.baudRate = 6250000}, ""},
    {"BadValuesAreReportedAndLeaveTheirKeyToTheWindow",
     "[Line]\n"             // 1
     "Port=COM99\n"         // 2
     "Port=/dev/ttyUSB0\n"  // 3
     "Baud=31250\n"         // 4
     "Baud=9600 baud\n"     // 5
     "StopBits=3\n"         // 6
     "StopBits=1/2\n"       // 7
     "Parity=space\n"       // 8
     "Parity=\n"            // 9
     "DataBits=7\n"         // 10
     "CheckParity=yes\n"    // 11
     "Speed=9600\n",        // 12
     {},
     "quellarn.ini:2: port 'COM99' is not COM1 to COM98\n"
     "quellarn.ini:3: port '/dev/ttyUSB0' is not COM1 to COM98\n"
     "quellarn.ini:4: baud rate '31250' is not one of 110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, "
     "56000, 57600, 115200, 128000, 230400, 256000, 460800, 921600, 1843200, 6250000\n"
     "quellarn.ini:5: baud rate '9600 baud' is not one of 110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, "
     "38400, 56000, 57600, 115200, 128000, 230400, 256000, 460800, 921600, 1843200, 6250000\n"
     "quellarn.ini:6: stop bits '3' are not 1, 1.5 or 2\n"
     "quellarn.ini:7: stop bits '1/2' are not 1, 1.5 or 2\n"
     "quellarn.ini:8: parity 'space' is not none, odd, even or mark\n"
     "quellarn.ini:9: parity '' is not none, odd, even or mark\n"
     "quellarn.ini:10: data bits '7': the line always carries 8\n"
     "quellarn.ini:11: CheckParity 'yes' is not 0 or 1\n"
     "quellarn.ini:12: unknown key 'Speed' in [Line]\n"},
    {"AKeyGivenAgainKeepsItsFirstValue", "[Line]\nPort=COM1\nBaud=1200\nport=COM2\nBaud=2400\n",
     {.port = 1, .baudRate = 1200},
     "quellarn.ini:4: Port given again\nquellarn.ini:5: Baud given again\n"},
    {"ABadValueDoesNotCountAsGiven", "[Line]\nBaud=0\nBaud=57600\n", {.baudRate = 57600},
     "quellarn.ini:2: baud rate '0' is not one of 110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, "
     "56000, 57600, 115200, 128000, 230400, 256000, 460800, 921600, 1843200, 6250000\n"},
};

// The prefix Files is used a second time without a clash, because the full test name also carries
// the suite: Files/ParseLineSection beside Files/ParseSettings.
INSTANTIATE_TEST_SUITE_P(Files, ParseLineSection, ::testing::ValuesIn(kLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quellarn
