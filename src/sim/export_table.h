#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace quellarn::sim {

// One assignment as the master exports it: line k of each of its four export files.
struct ExportRow {
  std::string worker;
  std::string cubicle;
  std::string line;
  std::string stamp;
  bool operator==(const ExportRow&) const = default;
};

// The lines of an export file, each ended by CR LF. A last line without CR LF is kept as it is;
// a bare LF stays part of its line's text, so a master that forgets the CR shows it.
std::vector<std::string> exportLines(std::string_view content);

// Zips the four files line by line; a file with fewer lines leaves its fields empty.
std::vector<ExportRow> exportRows(const std::vector<std::string>& workers, const std::vector<std::string>& cubicles,
                                  const std::vector<std::string>& lines, const std::vector<std::string>& stamps);

}  // namespace quellarn::sim
