/*
 * Writes small exchange files, lets the form poll them and checks the form's fields, the
 * assignment table and the export files afterwards. The order of polls matters: a changed worker
 * number is recorded and stamped in the poll that reads it, while the fields that mirror the files
 * follow one poll later. The alarm tests read the switching request back from the form's request
 * fields, and count poll pauses where polls repeat.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/exchange_fixture.h"

namespace quellarn {
namespace {

class AssignmentPollTest : public testing::ExchangeFixture {
 protected:
  std::string listing() {
    form().Button6Click(&form().listAssignmentsButton);
    return form().assignmentListing.Text();
  }
};

TEST_F(AssignmentPollTest, WorkerZeroFromTheStartRunsTheEndOfWorkOnce) {
  allPollFiles("0", "0", "0");
  poll();
  EXPECT_EQ(form().workerCodeField.Text(), "0");
  EXPECT_EQ(form().endOfWorkField.Text(), "0") << "from its design text: a change";
  EXPECT_EQ(fileBytes("ukonceni.txt"), std::string("0\0\0\0\0\0\0\0\0\0", 10));
  EXPECT_EQ(fileBytes("data_pr_roz.txt"), "");
  EXPECT_EQ(form().workerFromFile.Text(), "0");
  EXPECT_EQ(form().workerField.Text(), "") << "the switch-off ran";

  // An export would overwrite this marker, so finding it after two more polls proves that an
  // unchanged 0 does not start the end of work again.
  put("data_pr_roz.txt", "marker");
  poll();
  poll();
  EXPECT_EQ(fileBytes("data_pr_roz.txt"), "marker") << "no second end of work while the files stay";
  EXPECT_EQ(form().exchange().lastWorkerCode(), 0);
}

TEST_F(AssignmentPollTest, ANewWorkerIsRecordedAndShownAtTheNextPoll) {
  allPollFiles("100", "1", "1");
  poll();
  poll();
  EXPECT_EQ(form().workerFromFile.Text(), "100");

  // This poll records and exports 200 but leaves the three mirrored fields at 100, 1, 1. The next
  // poll finds the number unchanged and brings them up to date.
  assignment("200", "2", "3");
  poll();
  EXPECT_EQ(form().exchange().lastWorkerCode(), 200);
  EXPECT_EQ(form().workerCodeField.Text(), "200");
  EXPECT_EQ(form().hashField.Text(), "3");
  EXPECT_EQ(listing(), "100 1 1\r\n200 2 3\r\n");
  EXPECT_EQ(fileBytes("data_pr_roz.txt"), "100\r\n200\r\n");
  EXPECT_EQ(form().workerFromFile.Text(), "100") << "the fields wait for the next poll";
  EXPECT_EQ(form().cubicleFromFile.Text(), "1");
  EXPECT_EQ(form().lineFromFile.Text(), "1");

  poll();
  EXPECT_EQ(form().workerFromFile.Text(), "200");
  EXPECT_EQ(form().cubicleFromFile.Text(), "2");
  EXPECT_EQ(form().lineFromFile.Text(), "3");
}

TEST_F(AssignmentPollTest, TimerTwoPollsAndTheCardLookupFindsTheRecord) {
  allPollFiles("100", "1", "1");
  platform.advance(std::chrono::milliseconds(5000));
  EXPECT_EQ(form().workerCodeField.Text(), "100");
  // Entering the number starts the lookup. The code is worker + cubicle + line, 100 + 1 + 1 = 102,
  // and 255 means on where a switch-off leaves 0.
  form().workerField.setText("100");
  EXPECT_EQ(form().requestPairs[kStartRegisterField].decimal.Text(), "1");  // access code 102
  EXPECT_EQ(form().requestPairs[kSwitchHighField].decimal.Text(), "255");
}

TEST_F(AssignmentPollTest, TheSameWorkerNumberOnlyRefreshesTheFields) {
  struct Row {
    const char* name;
    const char* worker;
    const char* cubicle;
    const char* line;
    TEdit TForm1::*field;
    const char* shown;
  };
  // The number decides, not the text: "0100" is again 100, so no second record appears, yet the
  // field shows the text as written.
  const Row rows[] = {
      {"new cubicle", "100", "4", "1", &TForm1::Edit13, "4"},
      {"new line", "100", "1", "9", &TForm1::Edit14, "9"},
      {"another text of the same number", "0100", "1", "1", &TForm1::Edit12, "0100"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row needs a new form, or the table and the last worker number of the row before would
    // carry over.
    form_ = makeForm(exchangeDir.dir());
    allPollFiles("100", "1", "1");
    poll();
    assignment(row.worker, row.cubicle, row.line);
    poll();
    EXPECT_EQ((form().*row.field).Text(), row.shown);
    EXPECT_EQ(listing(), "100 1 1\r\n");
  }
}

// After 200 the number 100 is a change again, but its record exists, so 1 1 becomes 5 6 in place.
// Both values differ, so a fresh export would alter data_roz.txt.
TEST_F(AssignmentPollTest, AReturningWorkerIsUpdatedInPlaceWithoutExport) {
  allPollFiles("100", "1", "1");
  poll();
  assignment("200", "2", "2");
  poll();
  const std::string exported = fileBytes("data_roz.txt");
  form().hashField.setText("marker");
  assignment("100", "5", "6");
  poll();
  EXPECT_EQ(listing(), "100 5 6\r\n200 2 2\r\n");
  EXPECT_EQ(fileBytes("data_roz.txt"), exported);
  EXPECT_EQ(form().hashField.Text(), "marker");
}

// Reading turns CR LF into a line feed and keeps it, so the key is "100\n", not "100", and the
// listing breaks after the number.
TEST_F(AssignmentPollTest, ALineEndIsPartOfTheRecordedKey) {
  allPollFiles("100\r\n", "1", "1");
  poll();
  EXPECT_EQ(listing(), "100\n 1 1\r\n");
  EXPECT_EQ(form().hashField.Text(), "12");
}

TEST_F(AssignmentPollTest, WorkerZeroTakesAStampButRecordsNothing) {
  allPollFiles("100", "1", "1");
  poll();
  wallClock.set({9, 5, 7}, {3, 12, 2012});
  assignment("0", "0", "0");
  poll();
  EXPECT_EQ(form().timeShown.Text(), "9:05:07");
  EXPECT_EQ(form().dateShown.Text(), "  3/12/2012 ");
  EXPECT_EQ(form().exchange().lastWorkerCode(), 0);
  EXPECT_EQ(listing(), "100 1 1\r\n");
}

TEST_F(AssignmentPollTest, TheStampIsTheTimeThenTheDate) {
  struct Row {
    const char* name;
    LocalTime time;
    LocalDate date;
    std::string memo2;
    std::string memo7;
  };
  // Hours, day and month have no leading zero, minutes and seconds do. The date text carries its
  // own blanks, so time and date are joined into the stored stamp without a separator.
  const Row rows[] = {
      {"afternoon", {14, 5, 9}, {20, 4, 2012}, "14:05:09", "  20/4/2012 "},
      {"morning, December", {9, 5, 7}, {3, 12, 2012}, "9:05:07", "  3/12/2012 "},
      {"midnight", {0, 0, 0}, {1, 1, 2013}, "0:00:00", "  1/1/2013 "},
  };
  // The rows share one form, so each needs a number not seen before: 100, 200, 300. The records
  // add up to the three stamps checked at the end.
  int worker = 100;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    wallClock.set(row.time, row.date);
    allPollFiles(std::to_string(worker), "1", "1");
    poll();
    EXPECT_EQ(form().timeShown.Text(), row.memo2);
    EXPECT_EQ(form().dateShown.Text(), row.memo7);
    const AssignmentRecord* stored = form().assignments().findAssignment(std::to_string(worker));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(fieldText(stored->stamp), row.memo2 + row.memo7);
    EXPECT_EQ(fieldText(stored->workerCopy), std::to_string(worker));
    EXPECT_EQ(stored->flag, 0);
    worker += 100;
  }
  EXPECT_EQ(fileBytes("data_cas_roz.txt"), "14:05:09  20/4/2012 \r\n9:05:07  3/12/2012 \r\n0:00:00  1/1/2013 \r\n");
}

TEST_F(AssignmentPollTest, TheTimeIsReadBeforeTheDateAtItsOwnMoment) {
  wallClock.set({23, 59, 59}, {20, 4, 2012});
  // Midnight falls between the two readings, so the stamp pairs 23:59:59 with the 21st. Reading
  // the date first would give the 20th.
  wallClock.afterEachReading([this](ManualWallClock::Reading reading) {
    if (reading == ManualWallClock::Reading::TimeOfDay) wallClock.set({0, 0, 0}, {21, 4, 2012});
  });
  allPollFiles("100", "1", "1");
  poll();
  EXPECT_EQ(form().timeShown.Text(), "23:59:59");
  EXPECT_EQ(form().dateShown.Text(), "  21/4/2012 ");
}

class AlarmTest : public AssignmentPollTest {
 protected:
  // The fields keep their last request, so this check alone cannot tell a repeated request from an
  // old one; the pause count does that.
  void expectAlarmCoil(std::string_view onOff) {
    EXPECT_EQ(form().requestPairs[kFunctionField].decimal.Text(), "15");
    EXPECT_EQ(form().requestPairs[kStartRegisterField].decimal.Text(), "13");
    EXPECT_EQ(form().requestPairs[kSwitchHighField].decimal.Text(), onOff);
  }
};

TEST_F(AlarmTest, OneSwitchesTheAlarmOnAtEveryPoll) {
  allPollFiles("0", "0", "0");
  put("poplach.txt", "1");
  for (int i = 1; i <= 3; ++i) {
    const int pauses = form().pollPauseCount();
    poll();
    EXPECT_EQ(form().pollPauseCount(), pauses + 1);
    expectAlarmCoil("255");
  }
  EXPECT_EQ(fileBytes("poplach.txt"), "1");
}

// The form answers 0 by writing 2 into the file, which stops the next poll from switching again. A
// 1 is left in place and acted on each time.
TEST_F(AlarmTest, ZeroSwitchesItOffOnceAndAcknowledges) {
  allPollFiles("0", "0", "0");
  poll();
  put("poplach.txt", "0");
  int pauses = form().pollPauseCount();
  poll();
  EXPECT_EQ(form().pollPauseCount(), pauses + 1);
  expectAlarmCoil("0");
  EXPECT_EQ(fileBytes("poplach.txt"), "2");

  pauses = form().pollPauseCount();
  poll();
  EXPECT_EQ(form().pollPauseCount(), pauses) << "2 asks for nothing";
}

// With nothing read before, the buffer is empty and its number is 0, which means off. After an
// earlier read, an empty file would keep the old text instead.
TEST_F(AlarmTest, AnEmptyAlarmFileAtTheFirstPollCountsAsZero) {
  allPollFiles("0", "0", "0");
  put("poplach.txt", "");
  poll();
  expectAlarmCoil("0");
  EXPECT_EQ(fileBytes("poplach.txt"), "2");
}

TEST_F(AssignmentPollTest, EveryLineReadIsEchoedInReadingOrder) {
  allPollFiles("100", "2", "3");
  put("ukonceni.txt", "0\r\n4");
  put("sumkobka.txt", "s");
  poll();
  // Nothing separates the files in the echo: 100, 2 and 3 run together as 10023. Both lines of
  // ukonceni.txt appear, not just the last.
  EXPECT_EQ(echo.str(),
            "10023"
            "0\n4"
            "0"
            "s"
            "0"
            "2");
}

}  // namespace
}  // namespace quellarn
