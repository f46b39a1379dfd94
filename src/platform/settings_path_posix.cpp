#include <optional>

#include "platform/settings.h"

namespace quellarn {
namespace {

// A directory given by a variable, or nothing when it is unset or empty.
std::optional<std::filesystem::path> directoryFrom(const EnvironmentLookup& lookup, const char* name) {
  const char* value = lookup(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

}  // namespace

std::filesystem::path settingsPath(const EnvironmentLookup& lookup) {
  const std::filesystem::path file = std::filesystem::path("quellarn") / "quellarn.ini";
  // A relative XDG_CONFIG_HOME is invalid by the XDG base directory rules and is ignored.
  if (const auto config = directoryFrom(lookup, "XDG_CONFIG_HOME"); config && config->is_absolute()) {
    return *config / file;
  }
  if (const auto home = directoryFrom(lookup, "HOME")) return *home / ".config" / file;
  return {};
}

}  // namespace quellarn
