#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quellarn::sim {

// Replaces the file's content with exactly these bytes. Throws std::system_error.
void writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

// The file's bytes, or none when it does not exist. Throws std::system_error on other failures.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace quellarn::sim
