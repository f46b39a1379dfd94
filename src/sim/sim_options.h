#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quellarn::sim {

struct SimOptions {
  bool headless = false;
  std::optional<std::filesystem::path> script;           // commands from this file instead of stdin; implies headless
  std::optional<std::filesystem::path> link;             // symbolic link to the device
  std::filesystem::path directory = "site";              // the exchange directory
  std::optional<std::array<std::string, 3>> assignment;  // worker, cubicle, line written at start
  bool help = false;
  bool version = false;
};

// The arguments after the program name. Throws std::invalid_argument naming what is wrong.
SimOptions parseSimOptions(const std::vector<std::string_view>& arguments);

extern const std::string_view kSimUsage;

}  // namespace quellarn::sim
