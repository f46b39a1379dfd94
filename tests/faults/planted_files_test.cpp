// Entries planted in the exchange directory by whoever else may write there (the web server): links out of the
// directory, a FIFO, a device, a directory, under the name of every file the program reads or writes. The program runs
// its whole road over them (start-up, polls, an end of work, an export, an alarm acknowledged, the quit button): the
// window never waits, no byte leaves the directory, nothing the entry leads to reaches the web application, and the
// operator is told that the file did not open.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "support/file_bytes.h"
#include "support/form_fixture.h"
#include "support/hang_guard.h"
#include "support/planted_entry.h"

namespace quellarn {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using testing::PlantedEntry;
using testing::readBytes;

const std::string kOpenFailed = "Soubor text.txt se nepodařilo otevřít.";

constexpr std::string_view kExchangeFiles[] = {
    "rozSQLpracovnik.txt", "rozSQLkobka.txt", "rozSQLlinka.txt", "ukonceni.txt",     "ukoncenit.txt",
    "ukoncenik.txt",       "ukoncenil.txt",   "poplach.txt",     "sumpracovnik.txt", "sumkobka.txt",
    "sumlinka.txt",        "data_pr_roz.txt", "data_roz.txt",    "data_linka.txt",   "data_cas_roz.txt",
};

// The window on a connected port, driven along every road that opens an exchange file. `planted` names the one file
// the web application's writes leave alone, because something else lies under its name.
class ExchangeRoad : protected FormFixture {
 protected:
  void siteAt(std::string_view planted) {
    planted_ = planted;
    quietSite();
    put("poplach.txt", "0");
  }
  void runTheRoad() {
    form.dispatch().run([this] { form.FormCreate(&form); });
    openPort();
    // The first polls find the same worker (none) as before, so an end of work runs; the alarm is switched off and
    // acknowledged.
    platform.advance(milliseconds(5000));
    // A new assignment is recorded and exported.
    leave("rozSQLkobka.txt", "1");
    leave("rozSQLlinka.txt", "1");
    leave("rozSQLpracovnik.txt", "100");
    platform.advance(milliseconds(5000));
    form.operatorClick(form.quitButton);
  }
  fs::path pathOf(std::string_view name) const { return exchangeDir.path() / name; }

 private:
  void leave(std::string_view name, std::string_view bytes) {
    if (name != planted_) put(name, bytes);
  }
  std::string_view planted_;
};

class ExchangeRoadOverRegularFiles : public ::testing::Test, protected ExchangeRoad {};

// Without this, a planted entry that the road never opens would pass below.
TEST_F(ExchangeRoadOverRegularFiles, OpensEveryExchangeFileInEachOfItsModes) {
  siteAt("");
  put("ukoncenit.txt", "T");
  put("ukoncenik.txt", "K");
  put("ukoncenil.txt", "L");
  put("sumpracovnik.txt", "S");
  runTheRoad();

  const std::string sumBlock("0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 25);
  const std::pair<std::string_view, std::string> written[] = {
      {"rozSQLpracovnik.txt", "0"},  {"rozSQLkobka.txt", "0"},
      {"rozSQLlinka.txt", "0"},      {"ukonceni.txt", std::string("0\0\0\0\0\0\0\0\0\0", 10)},
      {"poplach.txt", "2"},          {"sumpracovnik.txt", sumBlock},
      {"sumkobka.txt", sumBlock},    {"sumlinka.txt", sumBlock},
      {"data_pr_roz.txt", "100\r\n"}, {"data_roz.txt", "1\r\n"},
      {"data_linka.txt", "1\r\n"},   {"data_cas_roz.txt", "14:05:09  20/4/2012 \r\n"},
  };
  for (const auto& [name, bytes] : written) EXPECT_EQ(readBytes(pathOf(name)), bytes) << name;
  // The companions are read at the end of work, the sum files on every poll after their reset, the rest at start-up
  // and on every poll.
  for (std::string_view echoed : {"TKL", "100"}) EXPECT_NE(echo.str().find(echoed), std::string::npos) << echoed;
  EXPECT_EQ(readBytes(pathOf("sumpracovnik.txt")).find('S'), std::string::npos);
  EXPECT_EQ(messages(), std::vector<std::string>{});
  EXPECT_EQ(diagnostics.str(), "");
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class PlantedExchangeFile : public ::testing::TestWithParam<std::tuple<std::string_view, PlantedEntry>>,
                            protected ExchangeRoad {
 protected:
  std::string_view name() const { return std::get<0>(GetParam()); }
  testing::OutsideDirectory outside;
};

TEST_P(PlantedExchangeFile, NeitherHoldsTheWindowNorLeadsOutOfTheDirectory) {
  siteAt(name());
  if (!plant(std::get<1>(GetParam()).kind, pathOf(name()), outside)) GTEST_SKIP() << "cannot make a device node here";

  {
    const testing::HangGuard guard(::testing::UnitTest::GetInstance()->current_test_info()->name());
    runTheRoad();
  }

  EXPECT_TRUE(outside.untouched());
  // What lies behind a link never reaches the web application's side, nor the echo.
  for (const auto& entry : fs::directory_iterator(exchangeDir.path())) {
    if (!entry.is_symlink() && entry.is_regular_file()) {
      EXPECT_EQ(readBytes(entry.path()).find("secret"), std::string::npos) << entry.path().filename();
    }
  }
  EXPECT_EQ(echo.str().find("secret"), std::string::npos);
  ASSERT_FALSE(messages().empty());
  EXPECT_EQ(messages(), std::vector<std::string>(messages().size(), kOpenFailed));
  EXPECT_GE(port.blocks().size(), 2U) << "the timer's sends went on";
  // Standard error names the file the box does not, once for each way it was opened.
  const std::vector<std::string> lines = linesOf(diagnostics.str());
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) EXPECT_TRUE(line.starts_with(pathOf(name()).string() + ": cannot open for "));
  EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), lines.size()) << diagnostics.str();
}

INSTANTIATE_TEST_SUITE_P(Faults, PlantedExchangeFile,
                         ::testing::Combine(::testing::ValuesIn(kExchangeFiles),
                                            ::testing::ValuesIn(testing::kPlantedEntries)),
                         [](const auto& info) {
                           std::string file(std::get<0>(info.param));
                           file.erase(file.find('.'));
                           return file + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace quellarn
