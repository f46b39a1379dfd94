/*
 * Builds the path from the lookup alone, without touching the disk; loadSettings answers an empty
 * one with shipped settings.
 */
#include "platform/settings.h"

namespace quellarn {

std::filesystem::path settingsPath(const EnvironmentLookup& lookup) {
  const char* appData = lookup("APPDATA");
  if (appData == nullptr || *appData == '\0') return {};
  return std::filesystem::path(appData) / "quellarn" / "quellarn.ini";
}

}  // namespace quellarn
