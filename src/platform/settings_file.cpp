#include "platform/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "platform/regular_file.h"

namespace quellarn {
namespace {

struct FileText {
  std::optional<std::string> text;
  std::string failure;  // why there is no text
};

// A FIFO or a device under the name would hold up the start or never end, so only a regular file is read. The file
// may be a link: it lies in the operator's own directory, where dotfile managers link it.
FileText wholeFile(const std::filesystem::path& path) {
  const RegularFile opened = openRegularFile(path.string(), FileAccess::Read, FinalLink::Followed);
  if (!opened.file) return {std::nullopt, opened.failure};
  std::string text;
  char chunk[4096];
  std::size_t length = 0;
  while ((length = std::fread(chunk, 1, sizeof chunk, opened.file.get())) > 0) text.append(chunk, length);
  if (std::ferror(opened.file.get())) return {std::nullopt, std::generic_category().message(errno)};
  return {std::move(text), {}};
}

}  // namespace

Settings loadSettings(const std::filesystem::path& path, std::ostream& errors) {
  if (path.empty()) return shippedSettings();
  std::error_code ignored;
  if (std::filesystem::status(path, ignored).type() == std::filesystem::file_type::not_found) {
    return shippedSettings();
  }
  const FileText file = wholeFile(path);
  if (!file.text) {
    errors << path.string() << ": cannot be read: " << file.failure << "\n";
    return shippedSettings();
  }
  return parseSettings(*file.text, path.string(), errors);
}

std::filesystem::path settingsPath() {
  return settingsPath([](const char* name) { return std::getenv(name); });
}

}  // namespace quellarn
