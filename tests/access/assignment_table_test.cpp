/*
 * Checks the table that assigns a cubicle and a line to each worker: its hashing, its fixed-width
 * fields, lookup, listing and export. One fixture gives a table of its own a recording export, so
 * that calls can be compared in order; the other uses the window's table and reads back the four
 * files it writes. Storing a new worker shows the bucket and exports the whole table, while an
 * update or a removal exports nothing. Lookups go through the form's commands, so a hit shows in
 * the pause count and the request fields.
 */
#include "access/assignment_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/exchange_fixture.h"
#include "support/export_columns.h"
#include "support/hex_dump.h"

namespace quellarn {
namespace {

using testing::ExchangeFixture;

AssignmentRecord record(std::string_view worker, std::string_view cubicle, std::string_view line,
                        std::string_view stamp = "14:05:09  20/4/2012 ") {
  AssignmentRecord value;
  setField(value.worker, worker);
  setField(value.cubicle, cubicle);
  setField(value.line, line);
  setField(value.workerCopy, worker);
  setField(value.stamp, stamp);
  return value;
}

// The bytes of "100" are 49 + 48 + 48 = 145, and 145 % 13 = 2; "010" has the same bytes and so the
// same bucket. The byte 0xE9 must count as 233, which gives 12: as a signed char it would be -23
// and make the bucket negative.
TEST(BucketOf, SumOfUnsignedBytesModuloThirteen) {
  struct Row {
    const char* name;
    std::string_view key;
    int bucket;
  };
  const Row rows[] = {
      {"empty", "", 0},
      {"hundred", "100", 2},
      {"two hundred", "200", 3},
      {"three hundred", "300", 4},
      {"zero", "0", 9},
      {"hundred with line feed", "100\n", 12},
      {"byte above 127 counts unsigned", "\xE9", 233 % 13},
      {"same sum, other order", "010", 2},
  };
  for (const Row& row : rows) EXPECT_EQ(bucketOf(row.key), row.bucket) << row.name;
}

TEST(SetField, KeepsWhatFitsAndNeverWritesPastTheField) {
  AssignmentRecord value;
  std::memset(static_cast<void*>(&value), 0x55, sizeof value);
  setField(value.cubicle, "123456789");
  EXPECT_EQ(fieldText(value.cubicle), "1234567");
  EXPECT_EQ(value.cubicle[7], '\0');
  for (char c : value.worker) EXPECT_EQ(c, 0x55);
  for (char c : value.line) EXPECT_EQ(c, 0x55);

  setField(value.stamp, std::string(40, '9'));
  EXPECT_EQ(fieldText(value.stamp), std::string(23, '9'));
  EXPECT_EQ(value.flag, 0x55);

  // The literal is split because "\034" would be read as a single octal escape. The length of 5
  // brings the zero byte into the text; copying ends there and the rest of the field is zeroed, so
  // neither 34 nor the old 0x55 bytes remain.
  setField(value.line, std::string_view("12\0"
                                        "34",
                                        5));
  EXPECT_EQ(hexDump({value.line, 8}), "31 32 00 00 00 00 00 00");
}

// One export call as the table makes it.
struct ExportCall {
  AssignmentExport::File file;
  bool truncate;
  std::string text;
  bool operator==(const ExportCall&) const = default;
};

struct RecordingExport final : AssignmentExport {
  std::vector<ExportCall> calls;
  void truncate(File file) override { calls.push_back({file, true, ""}); }
  void appendLine(File file, std::string_view text) override { calls.push_back({file, false, std::string(text)}); }
};

class AssignmentTableTest : public ExchangeFixture {
 protected:
  std::string listing() {
    table.listAssignments(form().assignmentListing);
    return form().assignmentListing.Text();
  }
  std::vector<std::string> requestFields() {
    std::vector<std::string> texts;
    for (const RequestFieldPair& pair : form().requestPairs) {
      texts.push_back(pair.hex.Text());
      texts.push_back(pair.decimal.Text());
    }
    return texts;
  }
  // A hit puts the record into current, pauses the poller once and loads the coil command for its
  // access code, if there is one. A miss leaves the pause count as it was.
  void lookUp(std::string_view workerText) { switchOnForWorker(table, workerText, current, form().commands()); }

  RecordingExport exported;
  AssignmentTable table{form().hashField, exported};
  AssignmentRecord current;
};

using File = AssignmentExport::File;

TEST_F(AssignmentTableTest, EmptyTableFindsNothingAndListsNothing) {
  for (std::string_view key : {"", "0", "100"}) EXPECT_EQ(table.findAssignment(key), nullptr) << key;
  EXPECT_EQ(listing(), "");
  const int pauses = form().pollPauseCount();
  lookUp("");
  EXPECT_EQ(form().pollPauseCount(), pauses);
}

TEST_F(AssignmentTableTest, InsertShowsBucketExportsAndSwitchesTheWorkersCoilOn) {
  table.storeAssignment(record("100", "1", "1", "T"));
  EXPECT_EQ(form().hashField.Text(), "2");
  const std::vector<ExportCall> expected = {
      {File::Workers, true, ""}, {File::Cubicles, true, ""},    {File::Lines, true, ""},
      {File::Stamps, true, ""},  {File::Workers, false, "100"}, {File::Cubicles, false, "1"},
      {File::Lines, false, "1"}, {File::Stamps, false, "T"},
  };
  EXPECT_EQ(exported.calls, expected);
  EXPECT_EQ(listing(), "100 1 1\r\n");

  const int pauses = form().pollPauseCount();
  lookUp("100");
  EXPECT_EQ(form().pollPauseCount(), pauses + 1);
  EXPECT_EQ(form().requestPairs[kStartRegisterField].decimal.Text(), "1");  // coil 1 for access code 102
  EXPECT_EQ(form().requestPairs[kSwitchHighField].decimal.Text(), "255");
  EXPECT_EQ(fieldText(current.worker), "100");
}

// 010 and 100 share bucket 2, and the later one stands first. If the update removed the record and
// inserted it again, 100 would move ahead of 010.
TEST_F(AssignmentTableTest, StoringAKnownWorkerUpdatesInPlaceQuietly) {
  table.storeAssignment(record("100", "1", "1"));
  table.storeAssignment(record("010", "5", "5"));
  form().hashField.setText("untouched");
  exported.calls.clear();

  table.storeAssignment(record("100", "2", "1"));
  EXPECT_EQ(form().hashField.Text(), "untouched");
  EXPECT_TRUE(exported.calls.empty());
  EXPECT_EQ(listing(), "010 5 5\r\n100 2 1\r\n") << "the update keeps its place in the chain";
  lookUp("100");
  EXPECT_EQ(form().requestPairs[kStartRegisterField].decimal.Text(), "2");  // access code 103
}

TEST_F(AssignmentTableTest, ListsByBucketAndNewestFirstWithinABucket) {
  table.storeAssignment(record("300", "3", "3"));  // bucket 4
  table.storeAssignment(record("100", "1", "1"));  // bucket 2
  table.storeAssignment(record("010", "2", "2"));  // bucket 2, later
  table.storeAssignment(record("200", "4", "4"));  // bucket 3
  EXPECT_EQ(listing(), "010 2 2\r\n100 1 1\r\n200 4 4\r\n300 3 3\r\n");
}

TEST_F(AssignmentTableTest, KeysAreWholeTextsByteForByte) {
  table.storeAssignment(record("100", "1", "1"));
  table.storeAssignment(record("100\n", "2", "1"));
  table.storeAssignment(record("0100", "4", "2"));
  EXPECT_EQ(listing(), "100 1 1\r\n0100 4 2\r\n100\n 2 1\r\n");  // buckets 2, 11, 12
  for (std::string_view key : {"100", "100\n", "0100"}) {
    const AssignmentRecord* found = table.findAssignment(key);
    ASSERT_NE(found, nullptr) << key;
    EXPECT_EQ(fieldText(found->worker), key);
  }
  EXPECT_EQ(table.findAssignment(" 100"), nullptr);

  // This record also counts as worker 100: 100 + 2 + 1 = 103, which is coil 2. A lookup that
  // dropped the line feed would find the plain 100 and give coil 1.
  lookUp("100\n");
  EXPECT_EQ(form().requestPairs[kStartRegisterField].decimal.Text(), "2")
      << "100 with a line feed finds its own record: code 103";
  lookUp("0100");
  EXPECT_EQ(form().requestPairs[kStartRegisterField].decimal.Text(), "4") << "code 106";
}

TEST_F(AssignmentTableTest, ALongWorkerTextIsLookedUpByItsFirstSevenCharacters) {
  table.storeAssignment(record("1234567", "0", "0"));
  const int pauses = form().pollPauseCount();
  lookUp("123456789");
  EXPECT_EQ(fieldText(current.worker), "1234567");
  EXPECT_EQ(form().pollPauseCount(), pauses + 1) << "found: its code is loaded";
}

TEST_F(AssignmentTableTest, AHitWithoutACoilRowStillPausesAndChangesNoField) {
  table.storeAssignment(record("100", "1", "4"));  // 105 has no row
  // The code is 100 + 1 + 4 = 105. A raised pause count therefore does not prove that a command
  // was loaded.
  const std::vector<std::string> before = requestFields();
  const int pauses = form().pollPauseCount();
  lookUp("100");
  EXPECT_EQ(form().pollPauseCount(), pauses + 1);
  EXPECT_EQ(requestFields(), before);
}

TEST_F(AssignmentTableTest, RemoveTakesOnlyTheMatchingRecord) {
  table.storeAssignment(record("100", "1", "1"));
  table.storeAssignment(record("010", "2", "2"));
  table.storeAssignment(record("200", "3", "3"));
  exported.calls.clear();
  // 010 was stored later and stands ahead of 100 in bucket 2, so the removal has to unlink a
  // record that is not the first of its chain.
  table.removeAssignments("100");
  // The bytes of 999 sum to 171, which is bucket 2 again: the search meets 010 there and must
  // leave it alone.
  table.removeAssignments("999");
  EXPECT_TRUE(exported.calls.empty());
  EXPECT_EQ(table.findAssignment("100"), nullptr);
  EXPECT_EQ(listing(), "010 2 2\r\n200 3 3\r\n");

  const int pauses = form().pollPauseCount();
  lookUp("100");
  EXPECT_EQ(form().pollPauseCount(), pauses);
}

// Whatever runs inside the listing's appends may change the table; the listing under way shows the table as it was
// when it began, and the next one shows the change.
TEST_F(AssignmentTableTest, AChangeOfTheTableWhileTheListingIsWrittenDoesNotReachIt) {
  table.storeAssignment(record("100", "1", "1"));
  table.storeAssignment(record("200", "2", "3"));
  // The first append writes the worker alone, so the text is exactly 100 in the middle of the
  // first record. Both listed records are then removed, and the listing can finish only if it no
  // longer depends on them. The handler stays set for the second listing, where the text never
  // equals 100.
  form().assignmentListing.OnChange = [&](TObject*) {
    if (form().assignmentListing.Text() != "100") return;
    table.removeAssignments("100");
    table.removeAssignments("200");
    table.storeAssignment(record("010", "4", "6"));
  };
  EXPECT_EQ(listing(), "100 1 1\r\n200 2 3\r\n");
  EXPECT_EQ(listing(), "010 4 6\r\n");
}

TEST_F(AssignmentTableTest, ClearEmptiesEveryBucket) {
  table.storeAssignment(record("100", "1", "1"));
  table.storeAssignment(record("200", "1", "1"));
  table.clearAssignments();
  EXPECT_EQ(listing(), "");
  EXPECT_EQ(table.findAssignment("200"), nullptr);
}

// The window's own table, exported into the shared directory.
class AssignmentExportFilesTest : public ExchangeFixture {
 protected:
  // Splits each export file at CR LF and checks that the four agree with the listing, line by line.
  void expectFilesMatchListing() {
    std::vector<std::vector<std::string>> columns;
    for (const char* name : testing::kExportFiles) {
      const testing::CrLfLines split = testing::crLfLines(fileBytes(name));
      EXPECT_EQ(split.unterminated, "") << name << " ends in a line end: " << hexDump(fileBytes(name));
      columns.push_back(split.lines);
    }
    form().Button6Click(&form().listAssignmentsButton);
    std::string rebuilt;
    for (std::size_t k = 0; k < columns[0].size(); ++k) {
      // The lengths are compared before row k is read, since a shorter column would be indexed
      // past its end. A failed ASSERT leaves only this helper, not the test that called it.
      for (const auto& column : columns) ASSERT_EQ(column.size(), columns[0].size());
      rebuilt += columns[0][k] + " " + columns[1][k] + " " + columns[2][k] + "\r\n";
      EXPECT_EQ(columns[3][k], "14:05:09  20/4/2012 ");
    }
    EXPECT_EQ(rebuilt, form().assignmentListing.Text());
  }
};

TEST_F(AssignmentExportFilesTest, EmptyTableLeavesFourEmptyFiles) {
  for (const char* name : testing::kExportFiles) put(name, "old\r\n");
  form().assignments().exportAssignments();
  for (const char* name : testing::kExportFiles) EXPECT_EQ(fileBytes(name), "") << name;
}

TEST_F(AssignmentExportFilesTest, FourFilesAlwaysHoldTheTableLineByLine) {
  AssignmentTable& table = form().assignments();
  // Every worker here is new, so each store exports by itself. 010 and 100 share bucket 2, newest
  // first; 200 follows in bucket 3 and 300 in bucket 4.
  for (auto [worker, cubicle, line] :
       {std::tuple{"300", "3", "1"}, {"100", "1", "1"}, {"010", "2", "4"}, {"200", "12", "10"}}) {
    table.storeAssignment(record(worker, cubicle, line));
    expectFilesMatchListing();
  }
  EXPECT_EQ(fileBytes("data_pr_roz.txt"), "010\r\n100\r\n200\r\n300\r\n");
  table.removeAssignments("100");
  // A removal does not export, so without this call the files would still hold 100.
  table.exportAssignments();
  expectFilesMatchListing();
  EXPECT_EQ(fileBytes("data_roz.txt"), "2\r\n12\r\n3\r\n");
}

TEST_F(AssignmentExportFilesTest, AWorkerWithALineFeedStillTakesOneLine) {
  form().assignments().storeAssignment(record("100\n", "1", "1"));
  // The worker's own 0A is left out, and only the closing CR LF follows 100. Left in, it would put
  // a stray line end into the column.
  EXPECT_EQ(hexDump(fileBytes("data_pr_roz.txt")), "31 30 30 0D 0A");
}

}  // namespace
}  // namespace quellarn
