/*
 * Pins the Windows defaults: the exchange directory, and a settings path worked out from a map of
 * variables, so the real environment of the machine has no part in the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/settings.h"

namespace quellarn {
namespace {

TEST(ShippedSettings, ExchangeDirIsTheWebServersDirectory) {
  EXPECT_EQ(shippedSettings().exchangeDir, "c:\\SQL\\Uniform Server\\udrive\\www\\");
}

std::filesystem::path pathWith(const std::map<std::string, std::string>& environment) {
  return settingsPath([&environment](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
}

TEST(SettingsPath, IsInTheUsersApplicationData) {
  EXPECT_EQ(pathWith({{"APPDATA", "C:\\Users\\op\\AppData\\Roaming"}, {"HOME", "C:\\Users\\op"}}),
            std::filesystem::path("C:\\Users\\op\\AppData\\Roaming\\quellarn\\quellarn.ini"));
  // Linux's variables do not count here.
  EXPECT_EQ(pathWith({{"XDG_CONFIG_HOME", "C:\\config"}, {"HOME", "C:\\Users\\op"}}), std::filesystem::path());
  // A variable that is set but empty counts as missing; joined as it is, it would give a relative
  // path that depends on the working directory.
  EXPECT_EQ(pathWith({{"APPDATA", ""}}), std::filesystem::path());
}

}  // namespace
}  // namespace quellarn
