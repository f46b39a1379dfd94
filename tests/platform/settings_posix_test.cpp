/*
 * Checks the shipped exchange directory and the rule that picks the path of the settings file from
 * the environment. settingsPath gets its variables through a lookup function, so each table row
 * supplies an environment of its own and the real one is neither read nor changed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "platform/settings.h"

namespace quellarn {
namespace {

TEST(ShippedSettings, ExchangeDirIsTheWebServersDirectory) {
  EXPECT_EQ(shippedSettings().exchangeDir, "/var/www/html/");
}

struct PathCase {
  const char* name;
  std::map<std::string, std::string> environment;
  std::filesystem::path expected;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class SettingsPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(SettingsPath, FollowsXdgConfigHome) {
  const PathCase& c = GetParam();
  // Answers like getenv: null for a variable that is not set, an empty string for one set to
  // nothing. The pointer leads into the row's map, which outlives the call.
  const auto lookup = [&c](const char* name) -> const char* {
    const auto found = c.environment.find(name);
    return found == c.environment.end() ? nullptr : found->second.c_str();
  };
  EXPECT_EQ(settingsPath(lookup), c.expected);
}

const PathCase kPathCases[] = {
    {"XdgConfigHomeSet",
     {{"XDG_CONFIG_HOME", "/etc/xdg-test"}, {"HOME", "/home/op"}},
     "/etc/xdg-test/quellarn/quellarn.ini"},
    {"XdgConfigHomeUnset", {{"HOME", "/home/op"}}, "/home/op/.config/quellarn/quellarn.ini"},
    {"XdgConfigHomeEmpty", {{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/op"}}, "/home/op/.config/quellarn/quellarn.ini"},
    {"XdgConfigHomeRelative",
     {{"XDG_CONFIG_HOME", "config"}, {"HOME", "/home/op"}},
     "/home/op/.config/quellarn/quellarn.ini"},
    {"NeitherSet", {}, ""},
    {"HomeEmpty", {{"HOME", ""}}, ""},
};

INSTANTIATE_TEST_SUITE_P(Environments, SettingsPath, ::testing::ValuesIn(kPathCases),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quellarn
