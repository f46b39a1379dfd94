#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "support/file_bytes.h"

namespace quellarn::testing {

// The export files in the order the table writes a record's four lines.
inline constexpr std::array<const char*, 4> kExportFiles = {"data_pr_roz.txt", "data_roz.txt", "data_linka.txt",
                                                            "data_cas_roz.txt"};

// A file's lines, each ended by CR LF; what follows the last CR LF is kept apart, so a torn line shows.
struct CrLfLines {
  std::vector<std::string> lines;
  std::string unterminated;
};

inline CrLfLines crLfLines(std::string_view bytes) {
  CrLfLines split;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string_view::npos; start = end + 2) {
    split.lines.emplace_back(bytes.substr(start, end - start));
  }
  split.unterminated = bytes.substr(start);
  return split;
}

}  // namespace quellarn::testing
