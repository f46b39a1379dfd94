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

std::filesystem::path settingsPath() {
  return settingsPath([](const char* name) { return std::getenv(name); });
}

}  // namespace quellarn
