/*
 * Runs the exchange's start-up and quit steps on real files in a test directory, then checks the
 * bytes left there, the fields filled, the echo and the messages. Each test plants its files
 * before the call, because start-up reads them at once. A second form on a directory that does not
 * exist shares the fixture's platform, so its messages land in the same list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp1250.h"
#include "support/exchange_fixture.h"
#include "support/hex_dump.h"

namespace quellarn {
namespace {


const std::string kOpenFailed = cp1250("Soubor text.txt se nepodařilo otevřít.");

class StartUpAndQuitTest : public testing::ExchangeFixture {};

TEST_F(StartUpAndQuitTest, StartUpResetsTheSumFilesAndShowsTheAssignment) {
  for (const char* sum : {"sumpracovnik.txt", "sumkobka.txt", "sumlinka.txt"}) put(sum, "987654321\r\n");
  assignment("100", "2\r\n", "3");
  put("ukonceni.txt", "5");
  form().exchange().startUpExchange();

  // The character '0' and 24 zero bytes, 25 bytes in all.
  std::string block = "30";
  for (int i = 0; i < 24; ++i) block += " 00";
  for (const char* sum : {"sumpracovnik.txt", "sumkobka.txt", "sumlinka.txt"}) {
    EXPECT_EQ(hexDump(fileBytes(sum)), block) << sum;
  }
  EXPECT_EQ(form().workerFromFile.Text(), "100");
  // The carriage return is dropped on reading, the line feed stays.
  EXPECT_EQ(form().cubicleFromFile.Text(), "2\n");
  EXPECT_EQ(form().lineFromFile.Text(), "3");
  EXPECT_EQ(form().endOfWorkField.Text(), "Edit31") << "the end-of-work text only fills its buffer";
  // The four reads in order, with nothing between them: "100", "2\n", "3", "5".
  EXPECT_EQ(echo.str(), "1002\n35");
  EXPECT_TRUE(platform.shownMessages().empty());
}

TEST_F(StartUpAndQuitTest, StartUpBuffersServeTheFirstPoll) {
  allPollFiles("0", "0", "0");
  put("ukonceni.txt", "5");
  form().exchange().startUpExchange();
  // With the file now empty, the "5" can only come from the buffer that start-up filled.
  put("ukonceni.txt", "");
  poll();
  EXPECT_EQ(form().endOfWorkField.Text(), "5");
}

TEST_F(StartUpAndQuitTest, StartUpOnAnEmptyDirectoryCreatesTheSumFilesAndMissesTheRest) {
  form().exchange().startUpExchange();
  // One message for each of the three assignment files and one for ukonceni.txt.
  EXPECT_EQ(platform.shownMessages(), std::vector<std::string>(4, kOpenFailed));
  EXPECT_EQ(fileBytes("sumlinka.txt").size(), 25u);
}

TEST_F(StartUpAndQuitTest, StartUpWithoutTheDirectoryShowsSevenMessagesAndGoesOn) {
  auto missing = makeForm(exchangeDir.dir() + "missing/");
  missing->exchange().startUpExchange();
  // Three failed sum file writes plus the four failed reads.
  EXPECT_EQ(platform.shownMessages(), std::vector<std::string>(7, kOpenFailed));
  EXPECT_EQ(missing->workerFromFile.Text(), "");
  EXPECT_EQ(missing->cubicleFromFile.Text(), "");
  EXPECT_EQ(missing->lineFromFile.Text(), "");
  EXPECT_EQ(echo.str(), "");
}

TEST_F(StartUpAndQuitTest, QuitWritesZeroIntoTheAssignmentFiles) {
  assignment("100\r\n", "2", "3");
  form().exchange().quitExchange();
  for (const char* name : {"rozSQLpracovnik.txt", "rozSQLkobka.txt", "rozSQLlinka.txt"}) {
    EXPECT_EQ(hexDump(fileBytes(name)), "30") << name;
  }
  auto missing = makeForm(exchangeDir.dir() + "missing/");
  missing->exchange().quitExchange();
  // The list was not cleared, so three also shows that the first quit raised no message.
  EXPECT_EQ(platform.shownMessages(), std::vector<std::string>(3, kOpenFailed));
}

TEST_F(StartUpAndQuitTest, APollInsideAnOpenMessageDoesNotStackTheSameMessage) {
  auto missing = makeForm(exchangeDir.dir() + "missing/");
  int nested = 0;
  platform.setModalScript([&](const std::string&) {
    // Only the first message starts a nested poll; its own messages, if stacked, would push the
    // count past nine.
    if (nested++ == 0) missing->Button11Click(&missing->filePollButton);
  });
  missing->Button11Click(&missing->filePollButton);
  // Eight reads and the alarm acknowledgement of the outer poll; the nested one finds the message open each time.
  EXPECT_EQ(platform.shownMessages(), std::vector<std::string>(9, kOpenFailed));
  EXPECT_EQ(missing->workerCodeField.Text(), "0");
}

}  // namespace
}  // namespace quellarn
