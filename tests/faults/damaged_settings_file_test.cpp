// Settings files as they turn up on a real machine: gone, empty, or full of junk. The program starts on what can be
// used, the shipped values for the rest, and names every line it skipped.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/settings.h"
#include "support/file_bytes.h"
#include "support/hang_guard.h"
#include "support/planted_entry.h"
#include "support/temp_dir.h"

namespace quellarn {
namespace {

using namespace std::string_view_literals;

struct DamagedFile {
  const char* name;
  std::optional<std::string> bytes;  // none: no file at all
  std::string exchangeDir;           // what the file leaves in force
  std::map<int, std::string> ports;
  // The report, "@" standing for the file's path.
  std::string report;
};

void PrintTo(const DamagedFile& file, std::ostream* out) { *out << file.name; }

const std::string kShippedDir = shippedSettings().exchangeDir;

const DamagedFile kDamagedFiles[] = {
    {"Missing", std::nullopt, kShippedDir, {}, ""},
    {"Empty", "", kShippedDir, {}, ""},
    {"OnlyLineEnds", "\n\r\n\n\r\n", kShippedDir, {}, ""},
    {"GarbageLines",
     std::string("garbage\n\x01\x02\x03\n[General\n=\n\xFF\xFE\r\n[]\nExchangeDir=/srv/lost\n"sv),
     kShippedDir,
     {},
     "@:1: expected [section] or name=value\n"
     "@:2: expected [section] or name=value\n"
     "@:3: expected [section] or name=value\n"
     "@:4: entry outside any section\n"
     "@:5: expected [section] or name=value\n"
     "@:7: entry outside any section\n"},
    {"GoodLinesAmongGarbage",
     std::string("\0\0\0\n[General]\nExchangeDir=/srv/exchange\n%%%%\n[Ports]\nCOM1\nCOM2=/dev/ttyS1\n"sv),
     "/srv/exchange/",
     {{2, "/dev/ttyS1"}},
     "@:1: zero byte in the line\n"
     "@:4: expected [section] or name=value\n"
     "@:6: expected [section] or name=value\n"},
    {"CutOffInTheMiddleOfALine", "[General]\nExchangeDir=/srv/exchange\n[Ports]\nCOM1=/dev/tt", "/srv/exchange/",
     {{1, "/dev/tt"}}, ""},
};

std::string withPath(std::string report, const std::string& path) {
  for (std::size_t at = report.find('@'); at != std::string::npos; at = report.find('@', at + path.size())) {
    report.replace(at, 1, path);
  }
  return report;
}

class DamagedSettingsFile : public ::testing::TestWithParam<DamagedFile> {
 protected:
  testing::TempDir config;
  std::filesystem::path path = config.path() / "quellarn.ini";
  std::ostringstream errors;
};

TEST_P(DamagedSettingsFile, GivesTheShippedValuesForWhatItCannotUseAndReportsEveryLineSkipped) {
  const DamagedFile& file = GetParam();
  if (file.bytes) testing::writeBytes(path, *file.bytes);
  const Settings settings = loadSettings(path, errors);
  EXPECT_EQ(settings.exchangeDir, file.exchangeDir);
  EXPECT_EQ(settings.cardTable, shippedSettings().cardTable);
  EXPECT_EQ(settings.ports, file.ports);
  EXPECT_EQ(errors.str(), withPath(file.report, path.string()));
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedSettingsFile, ::testing::ValuesIn(kDamagedFiles),
                         [](const ::testing::TestParamInfo<DamagedFile>& info) { return info.param.name; });

// Random bytes, as a disk error or a wrong file copied into place leaves them: shipped settings, and each report line
// names this file and one of its lines, in order.
TEST(DamagedSettingsFileOfRandomBytes, StartsOnShippedSettingsAndReportsLinesInOrder) {
  testing::TempDir config;
  const std::filesystem::path path = config.path() / "quellarn.ini";
  std::mt19937 random(20120420);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::string bytes(64 * 1024, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    testing::writeBytes(path, bytes);
    const long lines = std::count(bytes.begin(), bytes.end(), '\n') + 1;

    std::ostringstream errors;
    const Settings settings = loadSettings(path, errors);
    EXPECT_EQ(settings, shippedSettings());

    std::istringstream report(errors.str());
    long previous = 0;
    for (std::string line; std::getline(report, line);) {
      const std::string prefix = path.string() + ":";
      ASSERT_TRUE(line.starts_with(prefix)) << line;
      const long number = std::stol(line.substr(prefix.size()));
      EXPECT_GT(number, previous) << line;
      EXPECT_LE(number, lines) << line;
      previous = number;
    }
    EXPECT_GT(previous, 0) << "random bytes reported nothing";
  }
}

// Whatever lies under the settings file's name, the start neither waits nor reads without end: only a regular file is
// read, and anything else is named with what it is.
TEST(PlantedSettingsFile, StartsOnShippedSettingsWithoutWaitingAndSaysWhatLiesThere) {
  using testing::Planted;
  struct Row {
    Planted kind;
    std::string report;  // "@" standing for the file's path
  };
  const Row rows[] = {
      {Planted::LinkToAMissingFileOutside, ""},
      {Planted::LinkToDevZero, "@: cannot be read: not a regular file (character device)\n"},
      {Planted::Fifo, "@: cannot be read: not a regular file (FIFO)\n"},
      {Planted::Directory, "@: cannot be read: not a regular file (directory)\n"},
      {Planted::Device, "@: cannot be read: not a regular file (character device)\n"},
  };
  testing::TempDir config;
  const testing::OutsideDirectory outside;
  const std::filesystem::path path = config.path() / "quellarn.ini";
  const testing::HangGuard guard("reading a planted settings file");
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::nameOf(row.kind));
    if (!plant(row.kind, path, outside)) continue;  // no device node without the right to make one
    std::ostringstream errors;
    EXPECT_EQ(loadSettings(path, errors), shippedSettings());
    EXPECT_EQ(errors.str(), withPath(row.report, path.string()));
  }
  EXPECT_TRUE(outside.untouched());
}

// The operator's own directory: a settings file kept elsewhere and linked into place is read.
TEST(LinkedSettingsFile, IsRead) {
  testing::TempDir config;
  testing::TempDir elsewhere;
  testing::writeBytes(elsewhere.path() / "quellarn.ini", "[General]\nExchangeDir=/srv/linked\n");
  const std::filesystem::path path = config.path() / "quellarn.ini";
  std::error_code refused;
  std::filesystem::create_symlink(elsewhere.path() / "quellarn.ini", path, refused);
  if (refused) GTEST_SKIP() << "no symbolic link can be made here";
  std::ostringstream errors;
  EXPECT_EQ(loadSettings(path, errors).exchangeDir, "/srv/linked/");
  EXPECT_EQ(errors.str(), "");
}

}  // namespace
}  // namespace quellarn
