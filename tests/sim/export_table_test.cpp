/*
 * Checks how exported text is cut into lines and how the lines of four files are joined by
 * position into rows.
 */
#include "sim/export_table.h"

#include <gtest/gtest.h>

namespace quellarn::sim {
namespace {

TEST(ExportLines, SplitAtCrLf) {
  struct Case {
    const char* name;
    std::string_view content;
    std::vector<std::string> lines;
  };
  // Only CR LF ends a line. A final CR LF adds no empty line, yet text after the last one still
  // counts.
  const Case cases[] = {
      {"empty file", "", {}},
      {"two lines", "100\r\n200\r\n", {"100", "200"}},
      {"last line without its end", "100\r\n200", {"100", "200"}},
      {"empty line", "100\r\n\r\n", {"100", ""}},
      {"bare LF stays in the text", "100\n200\n", {"100\n200\n"}},
      {"text with its own line feed", "100\n\r\n", {"100\n"}},
  };
  for (const Case& c : cases) EXPECT_EQ(exportLines(c.content), c.lines) << c.name;
}

TEST(ExportRows, ShorterFileLeavesItsFieldEmpty) {
  // With 2, 2, 1 and 0 lines there are still two rows.
  const auto rows = exportRows({"100", "200"}, {"1", "2"}, {"1"}, {});
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[0], (ExportRow{"100", "1", "1", ""}));
  EXPECT_EQ(rows[1], (ExportRow{"200", "2", "", ""}));
}

}  // namespace
}  // namespace quellarn::sim
