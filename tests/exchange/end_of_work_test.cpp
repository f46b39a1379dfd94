/*
 * Checks what happens when ukonceni.txt names a worker: the record goes, the exports are
 * rewritten, the file is reset, the companion files are read and an output is switched off. The
 * run starts when the end-of-work field changes, either through a poll or by setting it directly.
 * The output is found from the ended worker's number plus the cubicle and line of the last
 * recorded assignment, so most tests first record two workers with different places.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>

#include "support/exchange_fixture.h"
#include "support/hex_dump.h"

namespace quellarn {
namespace {

using namespace std::chrono_literals;

// The length is given because a string built from the bare literal would end at the first zero
// byte and hold one character instead of ten.
const std::string kEndOfWorkReset("0\0\0\0\0\0\0\0\0\0", 10);

class EndOfWorkTest : public testing::ExchangeFixture {
 protected:
  // Worker 100 at cubicle 2, line 4 (coil 4), then worker 200 at cubicle 1, line 1 (coil 1), the last recorded.
  void twoWorkersRecorded() {
    allPollFiles("100", "2", "4");
    poll();
    assignment("200", "1", "1");
    poll();
  }
  std::string listing() {
    form().Button6Click(&form().listAssignmentsButton);
    return form().assignmentListing.Text();
  }
  void expectSwitchOff(std::string_view coil) {
    EXPECT_EQ(form().requestPairs[kFunctionField].decimal.Text(), "15");
    EXPECT_EQ(form().requestPairs[kStartRegisterField].decimal.Text(), coil);
    EXPECT_EQ(form().requestPairs[kSwitchHighField].decimal.Text(), "0");
  }
};

TEST_F(EndOfWorkTest, EndsOnlyThatWorkerAndSwitchesOffWithTheLastRecordedPlace) {
  twoWorkersRecorded();
  put("ukonceni.txt", "100");
  put("ukoncenit.txt", "t");
  put("ukoncenik.txt", "k");
  put("ukoncenil.txt", "l");
  // Drops the echo of the two setup polls, so that the text compared below comes from one poll.
  echo.str("");
  const int pauses = form().pollPauseCount();
  poll();

  EXPECT_EQ(listing(), "200 1 1\r\n");
  EXPECT_EQ(fileBytes("data_pr_roz.txt"), "200\r\n");
  EXPECT_EQ(fileBytes("data_roz.txt"), "1\r\n");
  EXPECT_EQ(hexDump(fileBytes("ukonceni.txt")), hexDump(kEndOfWorkReset));
  expectSwitchOff("1");  // 100 + 1 + 1, not the removed record's 106
  EXPECT_EQ(form().pollPauseCount(), pauses + 1) << "the switch-off";
  // The companions t, k and l come after everything else the poll reads, so the end of work starts
  // only once the poll's own files are in.
  EXPECT_EQ(echo.str(),
            "20011"
            "100"
            "000"
            "2"
            "tkl");
  EXPECT_EQ(form().workerFromFile.Text(), "200");
}

TEST_F(EndOfWorkTest, StepsRunInOrderWithTheSwitchOffLast) {
  twoWorkersRecorded();
  put("ukonceni.txt", "100");
  for (const char* companion : {"ukoncenit.txt", "ukoncenik.txt", "ukoncenil.txt"}) put(companion, "c");
  form().workerField.setText("x");
  bool checked = false;
  // Emptying this field is the visible end of the switch-off, so whatever the observer finds
  // finished came earlier. The field starts as "x" to make the emptying a change, and the flag
  // catches an observer that never gets that far.
  form().workerField.observe([&](Property) {
    if (form().workerField.Text() != "") return;
    checked = true;
    EXPECT_EQ(fileBytes("data_pr_roz.txt"), "200\r\n");
    EXPECT_EQ(fileBytes("ukonceni.txt"), kEndOfWorkReset);
    EXPECT_NE(echo.str().find("ccc"), std::string::npos);
    expectSwitchOff("1");
  });
  form().endOfWorkField.setText("100");
  EXPECT_TRUE(checked);
  EXPECT_EQ(fieldText(form().exchange().currentAssignment().worker), "") << "Memo6 emptied last";
}

// The switch-off belongs to the worker whose end was read: a new assignment recorded by a poll while a box of the end
// of work is open must not turn it into that new worker's output.
TEST_F(EndOfWorkTest, ANewAssignmentRecordedInsideItsBoxDoesNotChangeWhichOutputGoesOff) {
  twoWorkersRecorded();
  put("ukonceni.txt", "200");
  put("ukoncenik.txt", "k");
  put("ukoncenil.txt", "l");  // ukoncenit.txt is missing: its box opens
  bool inside = false;
  platform.setModalScript([&](const std::string&) {
    // Only the first box acts. The flag is set before the nested poll runs, so a box opened from
    // inside it returns at once instead of assigning again.
    if (std::exchange(inside, true)) return;
    assignment("300", "4", "6");
    platform.advance(5000ms);  // Timer2's poll records worker 300
  });
  poll();

  ASSERT_TRUE(inside);
  EXPECT_EQ(listing(), "100 2 4\r\n300 4 6\r\n");
  expectSwitchOff("1");  // 200 + 1 + 1, not 300 + 4 + 6 of coil 6
}

// The switch-off code is 300 + 1 + 1 = 302. No record is removed, yet the stale export is replaced
// by the full table and the remaining steps run as usual.
TEST_F(EndOfWorkTest, AKeyWithoutARecordStillResetsExportsAndLoads) {
  twoWorkersRecorded();
  put("ukonceni.txt", "300");
  put("data_pr_roz.txt", "stale");
  form().workerField.setText("x");
  const int pauses = form().pollPauseCount();
  poll();
  EXPECT_EQ(listing(), "100 2 4\r\n200 1 1\r\n");
  EXPECT_EQ(fileBytes("data_pr_roz.txt"), "100\r\n200\r\n");
  EXPECT_EQ(fileBytes("ukonceni.txt"), kEndOfWorkReset);
  EXPECT_EQ(form().pollPauseCount(), pauses + 1) << "302 has no row, but the switch-off still pauses";
  EXPECT_EQ(form().workerField.Text(), "");
  EXPECT_EQ(form().endOfWorkField.Text(), "300");
}

// Both sides are cut to seven characters: the worker is stored as "1234567", and the end key must
// be cut the same way or it would never match. The field still shows all nine digits.
TEST_F(EndOfWorkTest, ALongKeyIsCutBeforeItIsCompared) {
  allPollFiles("123456789", "0", "0");
  poll();
  ASSERT_NE(form().assignments().findAssignment("1234567"), nullptr);
  put("ukonceni.txt", "123456789");
  poll();
  EXPECT_EQ(listing(), "");
  EXPECT_EQ(form().endOfWorkField.Text(), "123456789");
}

TEST_F(EndOfWorkTest, TheResetBringsASecondRunWithKeyZero) {
  twoWorkersRecorded();
  put("ukonceni.txt", "100");
  poll();
  put("data_pr_roz.txt", "stale");
  put("ukonceni.txt", "");
  // Counted once for both polls below: the empty file leaves the field at 100 and starts nothing,
  // then the reset block changes it to 0 and adds the single pause.
  const int pauses = form().pollPauseCount();
  poll();
  EXPECT_EQ(form().endOfWorkField.Text(), "100") << "an empty file keeps the text read before the reset";
  EXPECT_EQ(fileBytes("data_pr_roz.txt"), "stale");

  put("ukonceni.txt", kEndOfWorkReset);
  poll();
  EXPECT_EQ(form().endOfWorkField.Text(), "0");
  EXPECT_EQ(listing(), "200 1 1\r\n");
  EXPECT_EQ(fileBytes("data_pr_roz.txt"), "200\r\n");
  expectSwitchOff("1");  // 0 + 1 + 1 has no row; the fields still hold the first switch-off
  EXPECT_EQ(form().pollPauseCount(), pauses + 1) << "the switch-off of code 2";
}

}  // namespace
}  // namespace quellarn
