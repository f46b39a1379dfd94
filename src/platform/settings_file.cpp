#include "platform/settings.h"

#include <cstdlib>
#include <fstream>
#include <optional>

namespace quellarn {
namespace {

std::optional<std::string> wholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;
  char chunk[4096];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;  // a directory opens but does not read
  return text;
}

// A directory given by a variable, or nothing when it is unset or empty.
std::optional<std::filesystem::path> directoryFrom(const EnvironmentLookup& lookup, const char* name) {
  const char* value = lookup(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

}  // namespace

Settings loadSettings(const std::filesystem::path& path, std::ostream& errors) {
  if (path.empty()) return shippedSettings();
  std::error_code ignored;
  if (std::filesystem::status(path, ignored).type() == std::filesystem::file_type::not_found) {
    return shippedSettings();
  }
  const auto text = wholeFile(path);
  if (!text) {
    errors << path.string() << ": cannot be read\n";
    return shippedSettings();
  }
  return parseSettings(*text, path.string(), errors);
}

std::filesystem::path settingsPath(const EnvironmentLookup& lookup) {
  const std::filesystem::path file = std::filesystem::path("quellarn") / "quellarn.ini";
  // A relative XDG_CONFIG_HOME is invalid by the XDG base directory rules and is ignored.
  if (const auto config = directoryFrom(lookup, "XDG_CONFIG_HOME"); config && config->is_absolute()) {
    return *config / file;
  }
  if (const auto home = directoryFrom(lookup, "HOME")) return *home / ".config" / file;
  return {};
}

std::filesystem::path settingsPath() {
  return settingsPath([](const char* name) { return std::getenv(name); });
}

}  // namespace quellarn
