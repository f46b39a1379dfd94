#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/export_table.h"

namespace quellarn::sim {

// What the master has written back into the exchange directory.
struct SiteExport {
  std::vector<ExportRow> rows;
  std::optional<std::string> alarmFile;  // poplach.txt as it stands ("2": alarm-off acknowledged); none if missing
};

// The web application's side of the exchange directory. Every value file holds one decimal number
// without a line end, written byte for byte.
class WebApplication {
 public:
  // Creates the directory if needed, and "0" in each file of the web application that is missing,
  // so that the master's reads find every file it polls.
  explicit WebApplication(std::filesystem::path directory);

  // Codes are decimal digits only; anything else throws std::invalid_argument before a file is touched.
  void assign(std::string_view worker, std::string_view cubicle, std::string_view line);
  // Leaves the assignment files alone: the master only takes an end of work in a poll that sees the
  // same worker code as the poll before.
  void endWork(std::string_view worker);
  void setAlarm(bool on);

  SiteExport readExport() const;
  const std::filesystem::path& directory() const { return directory_; }

 private:
  void write(std::string_view name, std::string_view bytes) const;

  std::filesystem::path directory_;
};

}  // namespace quellarn::sim
