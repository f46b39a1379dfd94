#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/exchange_fixture.h"

namespace quellarn {
namespace {

class ExportLinesTest : public testing::ExchangeFixture {
 protected:
  long linesOf(std::string_view name) {
    const std::string bytes = fileBytes(name);
    return std::count(bytes.begin(), bytes.end(), '\n');
  }
};

// Codes read from files that end in CR LF keep their line feed as part of the key; the export must still give each
// record exactly one line in each of the four files.
TEST_F(ExportLinesTest, CodesWithALineEndStillTakeOneLineInEachFile) {
  allPollFiles("100\r\n", "1\r\n", "2\r\n");
  poll();
  assignment("200", "3", "4");
  poll();

  ASSERT_NE(form().assignments().findAssignment("100\n"), nullptr);
  for (const char* name : {"data_pr_roz.txt", "data_roz.txt", "data_linka.txt", "data_cas_roz.txt"}) {
    EXPECT_EQ(linesOf(name), 2) << name;
  }
  // By bucket: "200" lies in bucket 3, "100" with its line feed in bucket 12.
  EXPECT_EQ(fileBytes("data_pr_roz.txt"), "200\r\n100\r\n");
  EXPECT_EQ(fileBytes("data_roz.txt"), "3\r\n1\r\n");
  EXPECT_EQ(fileBytes("data_linka.txt"), "4\r\n2\r\n");
}

}  // namespace
}  // namespace quellarn
