/*
 * Checks reading, writing and error reporting of the exchange files against real files in a
 * temporary directory. A read echoes the whole text but keeps only its last line, in a buffer that
 * belongs to that file and outlives the read. A failed open shows a message box each time, while
 * standard error gets a line only when the failure is new for that file. A write that fails after
 * the open is reported on standard error alone. The tests compare raw bytes, because line ends and
 * zero bytes are part of what is checked.
 */
#include "exchange/exchange_files.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/cp1250.h"
#include "support/exchange_fixture.h"
#include "support/hex_dump.h"
#include "support/manual_platform.h"
#include "support/no_room_for_bytes.h"

namespace quellarn {
namespace {

using testing::NoRoomForBytes;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// The box text is in code page 1250, so the UTF-8 literal has to be converted before the two can
// be compared.
const std::string kOpenFailed = cp1250("Soubor text.txt se nepodařilo otevřít.");

// The order of the members matters: files is built from the directory, both streams and the boxes,
// and boxes from the platform, so each must be declared after what it uses.
class ExchangeFilesTest : public ::testing::Test {
 protected:
  std::string bytesOf(ExchangeFile file) const { return readBytes(dir.path() / exchangeFileName(file)); }
  void put(ExchangeFile file, std::string_view bytes) { writeBytes(dir.path() / exchangeFileName(file), bytes); }

  TempDir dir;
  ManualPlatform platform;
  MessageBoxes boxes{platform};
  std::ostringstream echo;
  std::ostringstream errors;
  ExchangeFiles files{dir.dir(), echo, errors, boxes};
};

TEST_F(ExchangeFilesTest, ReadingKeepsTheLastLineAsTextModeDeliversIt) {
  struct Row {
    const char* name;
    // Empty means that there is no earlier read.
    std::string before;  // what an earlier read of the file left
    std::string bytes;
    std::string text;
    std::int32_t number;
    std::string echoed;
  };
  // A piece holds at most 255 characters. Of 300, the first piece takes 255 and the last keeps 45.
  // With 254 characters the line feed made from CR LF is the 255th, so the pair straddles the raw
  // 255-byte mark and must still arrive as one.
  const std::string a300(300, 'a');
  const std::string a254(254, 'a');
  // A line end stays in the kept text, so "7\r\n\r\n" leaves "\n" with number 0, not 7. The reset
  // block ends at its first zero byte and reads as "0". The number comes from the leading digits,
  // after blanks and a sign: " -5x" gives -5.
  const Row rows[] = {
      {"number without line end", "", "100", "100", 100, "100"},
      {"CR LF arrives as a line feed", "", "100\r\n", "100\n", 100, "100\n"},
      {"several lines give the last", "", "1\r\n2\r\n3", "3", 3, "1\n2\n3"},
      {"an empty last line", "", "7\r\n\r\n", "\n", 0, "7\n\n"},
      {"reset block", "", std::string("0\0\0\0\0\0\0\0\0\0", 10), "0", 0, "0"},
      {"empty file keeps the earlier text", "42", "", "42", 42, ""},
      {"empty file at the first read", "", "", "", 0, ""},
      {"a long line arrives in 255-byte pieces", "", a300, std::string(45, 'a'), 0, a300},
      {"CR LF at the end of a piece is still one line feed", "", a254 + "\r\nb", "b", 0, a254 + "\nb"},
      {"a lone CR stays", "", "1\r2", "1\r2", 1, "1\r2"},
      {"Ctrl-Z ends the file", "", "12\x1A\r\n34", "12", 12, "12"},
      {"other bytes pass", "", "\xE9\xF8", "\xE9\xF8", 0, "\xE9\xF8"},
      {"leading blanks and a sign", "", " -5x", " -5x", -5, " -5x"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The buffer survives between reads, so the rows for an empty file would see the text of the
    // row before if they shared one object.
    ExchangeFiles fresh(dir.dir(), echo, errors, boxes);
    if (!row.before.empty()) {
      put(ExchangeFile::Alarm, row.before);
      fresh.readExchangeFile(ExchangeFile::Alarm);
    }
    // Cleared after the earlier read, so that only the read under test is compared.
    echo.str("");
    put(ExchangeFile::Alarm, row.bytes);
    fresh.readExchangeFile(ExchangeFile::Alarm);
    EXPECT_EQ(hexDump(fresh.text(ExchangeFile::Alarm)), hexDump(row.text));
    EXPECT_EQ(fresh.number(ExchangeFile::Alarm), row.number);
    EXPECT_EQ(hexDump(echo.str()), hexDump(row.echoed));
  }
  EXPECT_TRUE(platform.shownMessages().empty());
}

TEST_F(ExchangeFilesTest, EachFileHasItsOwnBufferAndTheEchoKeepsReadingOrder) {
  put(ExchangeFile::Worker, "100\r\n200");
  put(ExchangeFile::Cubicle, "3");
  files.readExchangeFile(ExchangeFile::Worker);
  files.readExchangeFile(ExchangeFile::Cubicle);
  // The empty file adds nothing to the echo and leaves 200 in the buffer, untouched by the
  // cubicle's 3.
  put(ExchangeFile::Worker, "");
  files.readExchangeFile(ExchangeFile::Worker);
  EXPECT_EQ(files.text(ExchangeFile::Worker), "200");
  EXPECT_EQ(files.text(ExchangeFile::Cubicle), "3");
  EXPECT_EQ(echo.str(), "100\n2003");
}

TEST_F(ExchangeFilesTest, WritingFormsGiveTheseBytes) {
  files.writeText(ExchangeFile::Alarm, "2");
  EXPECT_EQ(hexDump(bytesOf(ExchangeFile::Alarm)), "32");
  // Longer than the text that follows, so any byte left over from the old content would show.
  put(ExchangeFile::Worker, "12345");
  files.writeText(ExchangeFile::Worker, "0");
  EXPECT_EQ(hexDump(bytesOf(ExchangeFile::Worker)), "30");

  files.writeResetBlock(ExchangeFile::SumWorker, ExchangeFiles::kSumResetBlock);
  std::string sumBlock = "30";
  for (int i = 0; i < 24; ++i) sumBlock += " 00";
  EXPECT_EQ(hexDump(bytesOf(ExchangeFile::SumWorker)), sumBlock);
  files.writeResetBlock(ExchangeFile::EndOfWork, ExchangeFiles::kEndOfWorkResetBlock);
  EXPECT_EQ(hexDump(bytesOf(ExchangeFile::EndOfWork)), "30 00 00 00 00 00 00 00 00 00");

  put(ExchangeFile::ExportWorkers, "old");
  files.truncate(ExchangeFile::ExportWorkers);
  EXPECT_EQ(bytesOf(ExchangeFile::ExportWorkers), "");
  files.appendLine(ExchangeFile::ExportWorkers, "100");
  // The line feed inside the text becomes CR LF and the call adds its own, so a key that was read
  // with its line end exports an extra blank line.
  files.appendLine(ExchangeFile::ExportWorkers, "200\n");
  EXPECT_EQ(hexDump(bytesOf(ExchangeFile::ExportWorkers)), "31 30 30 0D 0A 32 30 30 0D 0A 0D 0A");
  EXPECT_TRUE(platform.shownMessages().empty());
}

TEST_F(ExchangeFilesTest, EveryFailedOpenShowsTheMessageAndChangesNothing) {
  put(ExchangeFile::Worker, "100");
  files.readExchangeFile(ExchangeFile::Worker);
  // The directory is put in front of the file name as plain text, so it has to end with a slash.
  ExchangeFiles missing(dir.dir() + "missing/", echo, errors, boxes);
  echo.str("");

  missing.readExchangeFile(ExchangeFile::Worker);
  missing.writeText(ExchangeFile::Alarm, "2");
  missing.writeResetBlock(ExchangeFile::SumLine, ExchangeFiles::kSumResetBlock);
  missing.truncate(ExchangeFile::ExportLines);
  missing.appendLine(ExchangeFile::ExportLines, "1");
  EXPECT_EQ(platform.shownMessages(), std::vector<std::string>(5, kOpenFailed));
  EXPECT_EQ(missing.text(ExchangeFile::Worker), "");
  EXPECT_EQ(echo.str(), "");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
  EXPECT_EQ(files.text(ExchangeFile::Worker), "100");
  // The box names no file; standard error does, with the reason.
  const std::string at = dir.dir() + "missing/";
  // The last two lines name the same file: opening it for writing and opening it for appending
  // count as different failures, so the second is not held back as a repeat.
  EXPECT_EQ(errors.str(), at + "rozSQLpracovnik.txt: cannot open for reading: No such file or directory\n" + at +
                              "poplach.txt: cannot open for writing: No such file or directory\n" + at +
                              "sumlinka.txt: cannot open for writing: No such file or directory\n" + at +
                              "data_linka.txt: cannot open for writing: No such file or directory\n" + at +
                              "data_linka.txt: cannot open for appending: No such file or directory\n");
}

// A file the web application has not written yet fails on every poll; the box comes each time, the line once.
TEST_F(ExchangeFilesTest, AFailureIsNamedOnceUntilTheFileHasOpenedOrFailsForAnotherReason) {
  const std::filesystem::path path = dir.path() / "poplach.txt";
  // Six reads, of which only the third succeeds, give five boxes but three lines. The first
  // failure is named and its repeat is not; the successful read makes the next failure new again;
  // the directory is a new reason, and its repeat is silent.
  files.readExchangeFile(ExchangeFile::Alarm);
  files.readExchangeFile(ExchangeFile::Alarm);
  put(ExchangeFile::Alarm, "1");
  files.readExchangeFile(ExchangeFile::Alarm);
  std::filesystem::remove(path);
  files.readExchangeFile(ExchangeFile::Alarm);
  std::filesystem::create_directory(path);
  files.readExchangeFile(ExchangeFile::Alarm);
  files.readExchangeFile(ExchangeFile::Alarm);

  EXPECT_EQ(platform.shownMessages(), std::vector<std::string>(5, kOpenFailed));
  const std::string line = path.string() + ": cannot open for reading: ";
  EXPECT_EQ(errors.str(), line + "No such file or directory\n" + line + "No such file or directory\n" + line +
                              "not a regular file (directory)\n");
}

// The operator sees no box for it, but the export or reset did not land: standard error says so, once until that file
// has taken a write again.
TEST_F(ExchangeFilesTest, AWriteTheFileDoesNotTakeInFullIsNamedWithoutABox) {
  if (!NoRoomForBytes::possible()) GTEST_SKIP() << "no way to fill a disk for this process alone";
  put(ExchangeFile::Alarm, "1");
  {
    // The limit holds until the end of the block. The second write of the same file fails as well
    // but adds no line, while the other two files each get their own.
    NoRoomForBytes full;
    files.writeText(ExchangeFile::Alarm, "2");
    files.writeText(ExchangeFile::Alarm, "2");
    files.writeResetBlock(ExchangeFile::SumLine, ExchangeFiles::kSumResetBlock);
    files.appendLine(ExchangeFile::ExportLines, "100");
  }
  // This write succeeds and so ends the silence for poplach.txt; the failure in the next block is
  // named again as the fourth line.
  files.writeText(ExchangeFile::Alarm, "2");
  EXPECT_EQ(bytesOf(ExchangeFile::Alarm), "2");
  {
    NoRoomForBytes full;
    files.writeText(ExchangeFile::Alarm, "2");
  }

  EXPECT_TRUE(platform.shownMessages().empty());
  const auto line = [&](const char* name) { return dir.dir() + name + ": cannot write: File too large\n"; };
  EXPECT_EQ(errors.str(),
            line("poplach.txt") + line("sumlinka.txt") + line("data_linka.txt") + line("poplach.txt"));
}

// The export files are only written here, so asking to read one is a programming error and throws
// instead of showing a box.
TEST_F(ExchangeFilesTest, OnlyTheFilesTheSystemReadsHaveABuffer) {
  EXPECT_THROW(files.readExchangeFile(ExchangeFile::ExportStamps), std::logic_error);
}

}  // namespace
}  // namespace quellarn
