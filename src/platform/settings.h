#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_settings.h"

namespace quellarn {

struct CardEntry {
  std::int32_t cardNumber;
  std::uint32_t workerCode;
  bool operator==(const CardEntry&) const = default;
};

// The files kept for the site's monitoring: each is off while its path is empty.
struct LogSettings {
  std::string traffic;   // every frame and link event, one JSON object per line
  int trafficMaxMB = 10;  // the traffic log's size (MiB) at which it is rotated
  std::string status;    // the link's health, rewritten every few seconds
  bool operator==(const LogSettings&) const = default;
};

// The port and line settings the unattended mode connects with; what is left out keeps what the window's lists hold
// at start-up. The line always carries eight data bits.
struct LineChoice {
  std::optional<int> port = {};          // COM number, 1 to 98
  std::optional<unsigned> baudRate = {};  // one of kOfferedBaudRates
  std::optional<StopBits> stopBits = {};
  std::optional<Parity> parity = {};
  std::optional<bool> checkParity = {};
  bool operator==(const LineChoice&) const = default;
};

struct Settings {
  std::string exchangeDir;           // ends in a directory separator
  std::vector<CardEntry> cardTable;  // file order; card numbers all different
  std::map<int, std::string> ports;  // COM number (1 to 98) -> device path
  LineChoice line;
  LogSettings log;
  bool operator==(const Settings&) const = default;
};

// What applies where the settings file says nothing.
Settings shippedSettings();

// Reads the settings file's text. Each line that cannot be used is skipped and reported on `errors`
// as "<fileName>:<line>: <reason>".
Settings parseSettings(std::string_view text, std::string_view fileName, std::ostream& errors);

// Reads the file at `path`. No file (or an empty path) gives the shipped settings silently; a file that cannot be
// read, or is not a regular file, gives them too, reported once on `errors` with the reason.
Settings loadSettings(const std::filesystem::path& path, std::ostream& errors);

// Looks up an environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// Linux: $XDG_CONFIG_HOME/quellarn/quellarn.ini, or $HOME/.config/quellarn/quellarn.ini when XDG_CONFIG_HOME
// is unset, empty or relative. Windows: %APPDATA%\quellarn\quellarn.ini. Empty when no variable names a directory.
std::filesystem::path settingsPath(const EnvironmentLookup& lookup);
// The same over the process environment.
std::filesystem::path settingsPath();

}  // namespace quellarn
