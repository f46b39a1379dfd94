#pragma once
#include <string_view>

namespace quellarn {

// Where the assignment table writes itself out for the web application: four files that always hold the same number
// of lines, line k of each belonging to the same record.
class AssignmentExport {
 public:
  enum class File { Workers, Cubicles, Lines, Stamps };  // data_pr_roz, data_roz, data_linka, data_cas_roz

  virtual ~AssignmentExport() = default;
  // Starts a whole export: the file is written afresh from its first line.
  virtual void truncate(File file) = 0;
  // Adds `text` and a line end to the file, with an open and a close of its own.
  virtual void appendLine(File file, std::string_view text) = 0;
};

}  // namespace quellarn
