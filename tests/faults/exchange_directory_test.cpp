// The exchange directory going wrong under the running loop: the window keeps ticking, says what failed one box at a
// time, and takes up the web application's work again once the directory is back.
#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/form_fixture.h"
#include "support/read_only_directory.h"

namespace quellarn {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using testing::readBytes;
using testing::writeBytes;

const std::string kOpenFailed = "Soubor text.txt se nepodařilo otevřít.";

struct DirectoryFault {
  const char* name;
  std::function<void(const fs::path& dir)> inflict;
  std::function<void(const fs::path& dir)> repair;
  // The fault is a missing permission, which root does not need.
  bool lostOnRoot = false;
};

void PrintTo(const DirectoryFault& fault, std::ostream* out) { *out << fault.name; }

void makeDirectory(const fs::path& dir) { fs::create_directory(dir); }

void replaceByDirectory(const fs::path& file) {
  fs::remove(file);
  fs::create_directory(file);
}

void replaceByFile(const fs::path& directory, std::string_view bytes) {
  fs::remove_all(directory);
  writeBytes(directory, bytes);
}

void setPermissions(const fs::path& dir, fs::perms directory, fs::perms files) {
  for (const auto& entry : fs::directory_iterator(dir)) fs::permissions(entry.path(), files);
  fs::permissions(dir, directory);
}

constexpr fs::perms kReadOnlyFile = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kReadOnlyDirectory = kReadOnlyFile | fs::perms::owner_exec | fs::perms::group_exec |
                                         fs::perms::others_exec;

const DirectoryFault kFaults[] = {
    {"DirectoryRemoved", [](const fs::path& dir) { fs::remove_all(dir); }, makeDirectory},
    {"DirectoryReplacedByAFile", [](const fs::path& dir) { replaceByFile(dir, "0"); },
     [](const fs::path& dir) {
       fs::remove(dir);
       makeDirectory(dir);
     }},
    {"DirectoryMadeReadOnly", [](const fs::path& dir) { setPermissions(dir, kReadOnlyDirectory, kReadOnlyFile); },
     [](const fs::path& dir) {
       setPermissions(dir, fs::perms::owner_all, fs::perms::owner_read | fs::perms::owner_write);
     },
     true},
    {"WorkerFileReplacedByADirectory", [](const fs::path& dir) { replaceByDirectory(dir / "rozSQLpracovnik.txt"); },
     [](const fs::path& dir) { fs::remove(dir / "rozSQLpracovnik.txt"); }},
    {"AlarmFileReplacedByADirectory", [](const fs::path& dir) { replaceByDirectory(dir / "poplach.txt"); },
     [](const fs::path& dir) { fs::remove(dir / "poplach.txt"); }},
    {"ExportFileReplacedByADirectory", [](const fs::path& dir) { replaceByDirectory(dir / "data_pr_roz.txt"); },
     [](const fs::path& dir) { fs::remove(dir / "data_pr_roz.txt"); }},
};

// The window running as after start-up on a connected port, with both timers ticking.
class ExchangeDirectoryFault : public ::testing::TestWithParam<DirectoryFault>, protected FormFixture {
 protected:
  void SetUp() override {
    if (GetParam().lostOnRoot && !testing::readOnlyDirectoryKeepsFilesOut()) {
      GTEST_SKIP() << "a read-only directory does not keep this process out";
    }
    quietSite();
    form.dispatch().run([this] { form.FormCreate(&form); });
    openPort();
    platform.advance(milliseconds(5000));
    ASSERT_EQ(messages(), std::vector<std::string>{});
  }
  void TearDown() override {
    // A directory left read-only by a failed test must not keep the temporary directory from going.
    std::error_code ignored;
    if (fs::is_directory(dir(), ignored)) fs::permissions(dir(), fs::perms::owner_all, ignored);
  }

  const fs::path& dir() const { return exchangeDir.path(); }
  void assignment(std::string_view worker, std::string_view cubicle, std::string_view line) {
    writeBytes(dir() / "rozSQLkobka.txt", cubicle);
    writeBytes(dir() / "rozSQLlinka.txt", line);
    writeBytes(dir() / "rozSQLpracovnik.txt", worker);
  }
};

TEST_P(ExchangeDirectoryFault, IsShownOneBoxAtATimeWhileTheLoopGoesOnAndIsOverOnceRepaired) {
  // The web application's new assignment is in the files when the fault strikes.
  assignment("100", "1", "1");
  GetParam().inflict(dir());

  std::map<std::string, int> open;
  int deepest = 0;
  bool first = true;
  std::size_t shownInsideTheBox = 0;
  std::size_t sendsInsideTheBox = 0;
  platform.setModalScript([&](const std::string& text) {
    deepest = std::max(deepest, ++open[text]);
    if (std::exchange(first, false)) {
      // The operator leaves the first box open for three ticks of both timers.
      const std::size_t shownBefore = platform.shownMessages().size();
      const std::size_t sendsBefore = port.blocks().size();
      platform.advance(milliseconds(15000));
      shownInsideTheBox = platform.shownMessages().size() - shownBefore;
      sendsInsideTheBox = port.blocks().size() - sendsBefore;
    }
    --open[text];
  });
  platform.advance(milliseconds(20000));

  ASSERT_FALSE(messages().empty());
  EXPECT_EQ(messages(), std::vector<std::string>(messages().size(), kOpenFailed));
  EXPECT_EQ(deepest, 1) << "the same text stacked";
  EXPECT_EQ(shownInsideTheBox, 0U);
  EXPECT_GE(sendsInsideTheBox, 3U) << "Timer1 sends inside an open box too";
  EXPECT_EQ(form.pollPauseCount(), 0);

  GetParam().repair(dir());
  quietSite();
  assignment("200", "2", "2");
  platform.clearShownMessages();
  platform.advance(milliseconds(10000));

  EXPECT_EQ(messages(), std::vector<std::string>{});
  EXPECT_EQ(form.workerCodeField.Text(), "200");
  ASSERT_NE(form.assignments().findAssignment("200"), nullptr);
  EXPECT_NE(readBytes(dir() / "data_pr_roz.txt").find("200\r\n"), std::string::npos);
  // The poll request still goes out between the sends of commands.
  EXPECT_EQ(port.hexBlocks().back(), "01 03 00 04 00 01 00 00 00 47 0D");
}

INSTANTIATE_TEST_SUITE_P(Faults, ExchangeDirectoryFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<DirectoryFault>& info) { return info.param.name; });

}  // namespace
}  // namespace quellarn
