/*
 * Checks, on real files in a temporary directory, how the simulated web application trades text
 * files with the master. Tests build a WebApplication on directory(), call it or lay files with
 * put(), and compare raw bytes through bytesOf(). Files laid before construction show what start
 * keeps, and readExport() gathers separate files into rows.
 */
#include "sim/web_application.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "sim/whole_file.h"
#include "support/temp_dir.h"

namespace quellarn::sim {
namespace {

using quellarn::testing::TempDir;

class WebApplicationFiles : public ::testing::Test {
 protected:
  std::filesystem::path directory() const { return temp_.path() / "www"; }
  // The fallback text tells a missing file from an empty one, which reads as an empty string.
  std::string bytesOf(std::string_view name) const { return readWholeFile(directory() / name).value_or("<missing>"); }
  void put(std::string_view name, std::string_view bytes) const { writeWholeFile(directory() / name, bytes); }
  // The three assignment files as "worker|cubicle|line".
  std::string assignmentFiles() const {
    return bytesOf("rozSQLpracovnik.txt") + "|" + bytesOf("rozSQLkobka.txt") + "|" + bytesOf("rozSQLlinka.txt");
  }

  TempDir temp_;
};

TEST_F(WebApplicationFiles, StartCreatesTheDirectoryAndEveryFileTheMasterPolls) {
  const WebApplication web(directory());
  for (const char* name : {"rozSQLpracovnik.txt", "rozSQLkobka.txt", "rozSQLlinka.txt", "ukonceni.txt", "ukoncenit.txt",
                           "ukoncenik.txt", "ukoncenil.txt", "poplach.txt"}) {
    EXPECT_EQ(bytesOf(name), "0") << name;
  }
  // The export is the master's to write, so start must not create it.
  EXPECT_EQ(bytesOf("data_pr_roz.txt"), "<missing>");
}

TEST_F(WebApplicationFiles, StartKeepsFilesAlreadyThere) {
  // The files must lie there before the constructor runs, so the test makes the directory itself.
  std::filesystem::create_directories(directory());
  put("rozSQLpracovnik.txt", "200");
  put("poplach.txt", "2");
  const WebApplication web(directory());
  EXPECT_EQ(assignmentFiles(), "200|0|0");
  EXPECT_EQ(bytesOf("poplach.txt"), "2");
}

TEST_F(WebApplicationFiles, ValueFilesHoldTheNumberWithoutLineEnd) {
  WebApplication web(directory());
  web.assign("100", "1", "12");
  EXPECT_EQ(assignmentFiles(), "100|1|12");
  web.assign("0100", "2", "3");  // a shorter file after a longer one keeps nothing of it
  // The leading zero of 0100 stays, so a code is written as given and not as a parsed number.
  EXPECT_EQ(assignmentFiles(), "0100|2|3");

  web.setAlarm(true);
  EXPECT_EQ(bytesOf("poplach.txt"), "1");
  web.setAlarm(false);
  EXPECT_EQ(bytesOf("poplach.txt"), "0");
}

TEST_F(WebApplicationFiles, EndOfWorkKeepsTheAssignment) {
  WebApplication web(directory());
  web.assign("100", "1", "1");
  web.endWork("100");
  EXPECT_EQ(bytesOf("ukonceni.txt"), "100");
  EXPECT_EQ(assignmentFiles(), "100|1|1");
}

TEST_F(WebApplicationFiles, CodeThatIsNoNumberTouchesNoFile) {
  WebApplication web(directory());
  web.assign("100", "1", "1");
  // The bad code of the first row stands last: had the worker's file been written before all codes
  // were checked, it would hold 200 below instead of 100.
  for (const auto& codes : std::vector<std::array<const char*, 3>>{
           {"200", "1", "x"}, {"", "1", "1"}, {"200", "-1", "1"}, {"2 0", "1", "1"}, {"200\n", "1", "1"}}) {
    EXPECT_THROW(web.assign(codes[0], codes[1], codes[2]), std::invalid_argument) << codes[0] << codes[1] << codes[2];
  }
  EXPECT_THROW(web.endWork("1a"), std::invalid_argument);
  EXPECT_EQ(assignmentFiles(), "100|1|1");
  EXPECT_EQ(bytesOf("ukonceni.txt"), "0");
}

TEST_F(WebApplicationFiles, ReadsTheMastersExportLineByLine) {
  WebApplication web(directory());
  put("data_pr_roz.txt", "100\r\n200\r\n");
  put("data_roz.txt", "1\r\n2\r\n");
  put("data_linka.txt", "1\r\n3\r\n");
  put("data_cas_roz.txt", "14:05:09  20/4/2012 \r\n9:05:07  3/12/2012 \r\n");
  put("poplach.txt", "2");
  const SiteExport site = web.readExport();
  ASSERT_EQ(site.rows.size(), 2U);
  // Row i joins line i of the four files. Only the CR LF is cut off: the double space and the
  // trailing space of the time stay.
  EXPECT_EQ(site.rows[0], (ExportRow{"100", "1", "1", "14:05:09  20/4/2012 "}));
  EXPECT_EQ(site.rows[1], (ExportRow{"200", "2", "3", "9:05:07  3/12/2012 "}));
  EXPECT_EQ(site.alarmFile, "2");
}

TEST_F(WebApplicationFiles, EmptyOrMissingExportHasNoRows) {
  WebApplication web(directory());
  EXPECT_TRUE(web.readExport().rows.empty());
  for (const char* name : {"data_pr_roz.txt", "data_roz.txt", "data_linka.txt", "data_cas_roz.txt"}) put(name, "");
  EXPECT_TRUE(web.readExport().rows.empty());
  // Start made this file, so it has to be removed to show that a missing alarm file gives nullopt
  // and not a text.
  std::filesystem::remove(directory() / "poplach.txt");
  EXPECT_EQ(web.readExport().alarmFile, std::nullopt);
}

}  // namespace
}  // namespace quellarn::sim
