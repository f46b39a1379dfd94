// An export file that cannot be opened shows its box in the middle of an export, and ticks go on inside the box: the
// polls there end workers and add new ones while the export under way still has records to write. Whatever happened
// inside, the files that can be written must hold the table line by line once the box is closed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/export_columns.h"
#include "support/form_fixture.h"

namespace quellarn {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::crLfLines;
using testing::kExportFiles;

constexpr std::string_view kStamp = "14:05:09  20/4/2012 ";

struct Worker {
  std::string_view code;
  std::string_view cubicle;
  std::string_view line;
};

// Each worker has a cubicle of its own, so a line of any export file shows whose it is. "100" and "010" share a
// bucket, as do "200" and "020".
constexpr Worker kWorkers[] = {
    {"100", "1", "1"}, {"200", "2", "3"}, {"300", "3", "4"}, {"010", "4", "6"},
    {"020", "5", "7"}, {"400", "6", "2"}, {"500", "7", "5"}, {"600", "8", "9"},
};
constexpr const Worker& k100 = kWorkers[0];
constexpr const Worker& k200 = kWorkers[1];

// The window after start-up on a quiet site; both timers tick.
class ExportDuringOpenBox : public ::testing::Test, protected FormFixture {
 protected:
  ExportDuringOpenBox() {
    quietSite();
    form.dispatch().run([this] { form.FormCreate(&form); });
  }

  void breakExportFile(std::string_view name) {
    broken_ = name;
    fs::remove(exchangeDir.path() / name);
    fs::create_directory(exchangeDir.path() / name);
  }
  void assign(const Worker& worker) {
    put("rozSQLkobka.txt", worker.cubicle);
    put("rozSQLlinka.txt", worker.line);
    put("rozSQLpracovnik.txt", worker.code);
  }
  void endWorkOf(const Worker& worker) { put("ukonceni.txt", worker.code); }
  bool assigned(const Worker& worker) { return form.assignments().findAssignment(worker.code) != nullptr; }
  // One tick of each timer: Timer1's send, poll and listing, then Timer2's poll.
  void tick() { platform.advance(5000ms); }

  std::string listing() {
    form.Button6Click(&form.listAssignmentsButton);
    return form.assignmentListing.Text();
  }

  // Every export file that can be written holds one line per record of the table, in listing order.
  void expectExportHoldsTheTable() {
    const std::vector<std::string> rows = crLfLines(listing()).lines;
    for (std::size_t file = 0; file < kExportFiles.size(); ++file) {
      if (kExportFiles[file] == broken_) continue;
      std::vector<std::string> expected;
      for (const std::string& row : rows) expected.push_back(columnOf(row, file));
      const testing::CrLfLines written = crLfLines(testing::readBytes(exchangeDir.path() / kExportFiles[file]));
      EXPECT_EQ(written.lines, expected) << kExportFiles[file];
      EXPECT_EQ(written.unterminated, "") << kExportFiles[file];
    }
  }

 private:
  // A listed row is "worker cubicle line"; the stamp is the wall clock's, the same for every record.
  static std::string columnOf(const std::string& row, std::size_t file) {
    if (file == 3) return std::string(kStamp);
    std::istringstream fields(row);
    std::vector<std::string> texts{std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>()};
    return texts.at(file);
  }

  std::string broken_;
};

struct InsideTheBox {
  const char* name;
  bool ends;  // the web application ends the worker; otherwise it assigns them
  Worker worker;
  std::string_view listing;  // afterwards
};

void PrintTo(const InsideTheBox& c, std::ostream* out) { *out << c.name; }

class ChangeInsideTheBox : public ExportDuringOpenBox, public ::testing::WithParamInterface<InsideTheBox> {};

TEST_P(ChangeInsideTheBox, LeavesTheFilesHoldingTheTableAsItIsAfterwards) {
  const InsideTheBox& c = GetParam();
  assign(k100);
  tick();
  assign(k200);
  tick();
  ASSERT_EQ(listing(), "100 1 1\r\n200 2 3\r\n");
  breakExportFile("data_pr_roz.txt");

  int boxes = 0;
  platform.setModalScript([&](const std::string&) {
    // The first box is the emptying of the broken file, the second its line of the first record.
    if (++boxes != 2) return;
    if (c.ends) {
      endWorkOf(c.worker);
    } else {
      assign(c.worker);
    }
    tick();
  });
  form.assignments().exportAssignments();

  EXPECT_EQ(listing(), c.listing);
  expectExportHoldsTheTable();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeInsideTheBox,
    ::testing::Values(InsideTheBox{"EndOfTheRecordBeingWritten", true, k100, "200 2 3\r\n"},
                      InsideTheBox{"EndOfARecordStillAhead", true, k200, "100 1 1\r\n"},
                      InsideTheBox{"AWorkerAddedInALaterBucket", false, kWorkers[2],
                                   "100 1 1\r\n200 2 3\r\n300 3 4\r\n"},
                      InsideTheBox{"AWorkerAddedAheadInTheSameBucket", false, kWorkers[3],
                                   "010 4 6\r\n100 1 1\r\n200 2 3\r\n"}),
    [](const ::testing::TestParamInfo<InsideTheBox>& info) { return info.param.name; });

// The same on an unattended site for a while: every box of the broken file stays open for a tick or two, and before
// each of them the web application ends an assigned worker or assigns a new one.
class ExportUnderOpenBoxes : public ExportDuringOpenBox, public ::testing::WithParamInterface<const char*> {
 protected:
  // Ends the worker when assigned, else assigns them; true when it ends.
  bool webApplicationActs() {
    const Worker& worker = kWorkers[web_() % std::size(kWorkers)];
    if (assigned(worker)) {
      endWorkOf(worker);
      return true;
    }
    assign(worker);
    return false;
  }

  std::mt19937 web_{12};  // the same course on every run
};

TEST_P(ExportUnderOpenBoxes, TicksInsideTheBoxesEndAndAddWorkersAndTheFilesStayInStep) {
  breakExportFile(GetParam());
  int endsInsideBoxes = 0;
  int assignmentsInsideBoxes = 0;
  platform.setModalScript([&](const std::string&) {
    for (int ticks = 1 + static_cast<int>(web_() % 2); ticks > 0; --ticks) {
      ++(webApplicationActs() ? endsInsideBoxes : assignmentsInsideBoxes);
      tick();
    }
  });
  for (int step = 0; step < 60 && !HasFailure(); ++step) {
    webApplicationActs();
    tick();
    expectExportHoldsTheTable();
  }
  EXPECT_GT(endsInsideBoxes, 0);
  EXPECT_GT(assignmentsInsideBoxes, 0);
}

INSTANTIATE_TEST_SUITE_P(BrokenFiles, ExportUnderOpenBoxes, ::testing::ValuesIn(kExportFiles),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace quellarn
