#include "platform/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace quellarn {
namespace {

struct PathCase {
  const char* name;
  std::map<std::string, std::string> environment;
  std::filesystem::path expected;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class SettingsPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(SettingsPath, FollowsXdgConfigHome) {
  const PathCase& c = GetParam();
  const auto lookup = [&c](const char* name) -> const char* {
    const auto found = c.environment.find(name);
    return found == c.environment.end() ? nullptr : found->second.c_str();
  };
  EXPECT_EQ(settingsPath(lookup), c.expected);
}

const PathCase kPathCases[] = {
    {"XdgConfigHomeSet", {{"XDG_CONFIG_HOME", "/etc/xdg-test"}, {"HOME", "/home/op"}},
     "/etc/xdg-test/quellarn/quellarn.ini"},
    {"XdgConfigHomeUnset", {{"HOME", "/home/op"}}, "/home/op/.config/quellarn/quellarn.ini"},
    {"XdgConfigHomeEmpty", {{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/op"}}, "/home/op/.config/quellarn/quellarn.ini"},
    {"XdgConfigHomeRelative", {{"XDG_CONFIG_HOME", "config"}, {"HOME", "/home/op"}},
     "/home/op/.config/quellarn/quellarn.ini"},
    {"NeitherSet", {}, ""},
    {"HomeEmpty", {{"HOME", ""}}, ""},
};

INSTANTIATE_TEST_SUITE_P(Environments, SettingsPath, ::testing::ValuesIn(kPathCases),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.name; });

class LoadSettings : public ::testing::Test {
 protected:
  testing::TempDir directory_;
  std::ostringstream errors_;
};

TEST_F(LoadSettings, MissingFileOrNoPathGivesShippedSettingsSilently) {
  EXPECT_EQ(loadSettings(directory_.path() / "quellarn.ini", errors_), shippedSettings());
  EXPECT_EQ(loadSettings({}, errors_), shippedSettings());
  EXPECT_EQ(errors_.str(), "");
}

TEST_F(LoadSettings, UnreadableFileGivesShippedSettingsReportedOnce) {
  EXPECT_EQ(loadSettings(directory_.path(), errors_), shippedSettings());
  EXPECT_EQ(errors_.str(), directory_.path().string() + ": cannot be read: not a regular file (directory)\n");
}

TEST_F(LoadSettings, ReadsTheFileAndNamesItInReports) {
  const auto path = directory_.path() / "quellarn.ini";
  std::ofstream(path, std::ios::binary) << "[General]\nExchangeDir=/srv/exchange\n[Ports]\nCOM0=/dev/ttyS0\n";
  const Settings loaded = loadSettings(path, errors_);
  EXPECT_EQ(loaded.exchangeDir, "/srv/exchange/");
  EXPECT_EQ(loaded.cardTable, shippedSettings().cardTable);
  EXPECT_EQ(errors_.str(), path.string() + ":4: port 'COM0' is not COM1 to COM98\n");
}

}  // namespace
}  // namespace quellarn
