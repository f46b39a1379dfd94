/*
 * Splits the text of export files into lines and pairs the lines of equal index from four files
 * into rows.
 */
#include "sim/export_table.h"

#include <algorithm>

namespace quellarn::sim {
namespace {

std::string lineOrEmpty(const std::vector<std::string>& lines, std::size_t index) {
  return index < lines.size() ? lines[index] : std::string();
}

}  // namespace

std::vector<std::string> exportLines(std::string_view content) {
  static constexpr std::string_view kLineEnd = "\r\n";
  std::vector<std::string> lines;
  // "a\r\n\r\nb\r\n" gives "a", "" and "b": an empty line keeps its place, and the final CR LF
  // adds no further line.
  while (!content.empty()) {
    const std::size_t end = content.find(kLineEnd);
    lines.emplace_back(content.substr(0, end));
    if (end == std::string_view::npos) break;
    content.remove_prefix(end + kLineEnd.size());
  }
  return lines;
}

std::vector<ExportRow> exportRows(const std::vector<std::string>& workers, const std::vector<std::string>& cubicles,
                                  const std::vector<std::string>& lines, const std::vector<std::string>& stamps) {
  // The longest file sets the row count: sizes 3, 3, 2 and 3 give three rows, the last with an
  // empty line field.
  const std::size_t count = std::max({workers.size(), cubicles.size(), lines.size(), stamps.size()});
  std::vector<ExportRow> rows;
  for (std::size_t i = 0; i < count; ++i) {
    rows.push_back({lineOrEmpty(workers, i), lineOrEmpty(cubicles, i), lineOrEmpty(lines, i), lineOrEmpty(stamps, i)});
  }
  return rows;
}

}  // namespace quellarn::sim
