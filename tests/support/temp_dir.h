#pragma once
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace quellarn::testing {

// A directory of its own for one test, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = std::filesystem::temp_directory_path() / ("quellarn-" + std::to_string(random()));
      // Made by this call alone, or tried again under another name.
      if (std::filesystem::create_directory(path_)) return;
    }
    throw std::runtime_error("no temporary directory");
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path with the system's trailing separator, as the exchange directory is given.
  std::string dir() const { return path_.string() + static_cast<char>(std::filesystem::path::preferred_separator); }
  std::vector<std::string> fileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename().string());
    return names;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace quellarn::testing
