/*
 * Loads settings from paths in a temporary directory and checks both the result and what is
 * written to the error stream. The fixture gives each test its own directory and an empty stream,
 * so the expected report is the whole content of the stream.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace quellarn {
namespace {

class LoadSettings : public ::testing::Test {
 protected:
  testing::TempDir directory_;
  std::ostringstream errors_;
};

TEST_F(LoadSettings, MissingFileOrNoPathGivesShippedSettingsSilently) {
  EXPECT_EQ(loadSettings(directory_.path() / "quellarn.ini", errors_), shippedSettings());
  // An empty path is treated like a missing file: shipped settings and no report.
  EXPECT_EQ(loadSettings({}, errors_), shippedSettings());
  EXPECT_EQ(errors_.str(), "");
}

TEST_F(LoadSettings, UnreadableFileGivesShippedSettingsReportedOnce) {
  // The directory itself is passed as the file, something that exists but cannot be read as one.
  EXPECT_EQ(loadSettings(directory_.path(), errors_), shippedSettings());
  EXPECT_EQ(errors_.str(), directory_.path().string() + ": cannot be read: not a regular file (directory)\n");
}

TEST_F(LoadSettings, ReadsTheFileAndNamesItInReports) {
  const auto path = directory_.path() / "quellarn.ini";
  // The stream is a temporary, destroyed at the end of this statement, so the text is flushed and
  // the file closed before it is loaded.
  std::ofstream(path, std::ios::binary) << "[General]\nExchangeDir=/srv/exchange\n[Ports]\nCOM0=/dev/ttyS0\n";
  const Settings loaded = loadSettings(path, errors_);
  EXPECT_EQ(loaded.exchangeDir, "/srv/exchange/");
  EXPECT_EQ(loaded.cardTable, shippedSettings().cardTable);
  EXPECT_EQ(errors_.str(), path.string() + ":4: port 'COM0' is not COM1 to COM98\n");
}

}  // namespace
}  // namespace quellarn
