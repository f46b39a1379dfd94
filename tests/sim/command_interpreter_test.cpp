/*
 * Feeds command lines to the interpreter and checks the text it answers together with the effect
 * on the slave, the files and the frame log. The fixture joins one engine, one web application on
 * a temporary directory and the interpreter, so a test can act through a command and look at the
 * engine directly, or send the engine a frame and ask a command about it. Times are passed in as
 * SimTime values, so the expected log times are exact.
 */
#include "sim/command_interpreter.h"

#include <gtest/gtest.h>

#include "hex_bytes.h"
#include "sim/whole_file.h"
#include "support/temp_dir.h"

namespace quellarn::sim {
namespace {

using testing::bytesOf;
using quellarn::testing::TempDir;

// Members are built in this order: the directory has to exist before web_ gets its path, and the
// interpreter needs both engine_ and web_.
class Commands : public ::testing::Test {
 protected:
  std::vector<std::string> run(std::string_view line) { return interpreter_.execute(line).lines; }
  // The closing "ok" or "error" line comes last, after any data rows, so this skips the rows.
  std::string answer(std::string_view line) {
    const auto lines = run(line);
    return lines.empty() ? "<none>" : lines.back();
  }

  TempDir temp_;
  SiteEngine engine_;
  WebApplication web_{temp_.path()};
  CommandInterpreter interpreter_{engine_, web_, SimTime{1000}};
};

TEST_F(Commands, EachAnswerIsOneOkOrErrorLine) {
  struct Case {
    const char* command;
    const char* answer;
  };
  // A null answer stands for the common "unknown command or wrong arguments" error, checked by its
  // beginning only. The cases share one interpreter and run in order. Card 12345678 is refused
  // because its digits 4-6 give 456, above 255, while 16324739 gives 163 and 247.
  const Case cases[] = {
      {"present 16324739", "ok card 16324739 present"},
      {"remove", "ok no card"},
      {"assign 100 1 1", "ok assigned 100 1 1"},
      {"end 100", "ok end of work 100"},
      {"alarm on", "ok alarm on"},
      {"alarm off", "ok alarm off"},
      {"spoil", "ok next reply spoilt"},
      {"  coils  ", "ok coils 1=off 2=off 3=off 4=off 5=off 6=off 7=off 8=off 9=off 10=off 11=off 12=off 13=off"},
      {"present 12345678", "error: card 12345678 cannot be presented: digits 1-3 and 4-6 must each be 100 to 255"},
      {"assign 100 x 1", "error: cubicle code must be decimal digits: 'x'"},
      {"alarm maybe", nullptr},
      {"present", nullptr},
      {"log -1", "error: usage: log [count]"},
      {"wait soon", "error: usage: wait <ms>"},
      {"fly", nullptr},
      {"spoil all", nullptr},
  };
  for (const Case& c : cases) {
    const auto lines = run(c.command);
    ASSERT_EQ(lines.size(), 1U) << c.command;
    if (c.answer != nullptr) {
      EXPECT_EQ(lines[0], c.answer) << c.command;
    } else {
      EXPECT_EQ(lines[0].rfind("error: unknown command or wrong arguments: ", 0), 0U) << lines[0];
    }
  }
}

TEST_F(Commands, BlankLinesAndCommentsGetNoAnswer) {
  EXPECT_TRUE(run("").empty());
  EXPECT_TRUE(run("   ").empty());
  EXPECT_TRUE(run("# present 16324739").empty());
  // The comment line holds a valid command, so this shows that it was not carried out.
  EXPECT_FALSE(engine_.slave().cardPresent());
}

TEST_F(Commands, ActOnTheSlaveAndTheFiles) {
  run("present 16324739");
  EXPECT_TRUE(engine_.slave().cardPresent());
  run("assign 200 2 3");
  run("end 200");
  run("alarm on");
  EXPECT_EQ(readWholeFile(temp_.path() / "rozSQLpracovnik.txt"), "200");
  EXPECT_EQ(readWholeFile(temp_.path() / "ukonceni.txt"), "200");
  EXPECT_EQ(readWholeFile(temp_.path() / "poplach.txt"), "1");
  run("remove");
  EXPECT_FALSE(engine_.slave().cardPresent());
}

TEST_F(Commands, CoilsShowWhatTheMasterSwitched) {
  // Both frames carry a quantity of 1 with the data FF 00, so just the addressed coil may change:
  // 1 in the first, 0x0D = 13 in the second.
  engine_.receive(bytesOf("01 0F 00 01 00 01 02 FF 00 A7 3D"), SimTime{0});
  engine_.receive(bytesOf("01 0F 00 0D 00 01 02 FF 00 A7 F1"), SimTime{0});
  EXPECT_EQ(answer("coils"),
            "ok coils 1=on 2=off 3=off 4=off 5=off 6=off 7=off 8=off 9=off 10=off 11=off 12=off 13=on");
}

TEST_F(Commands, ExportedRowsAreTabSeparatedWithEscapes) {
  // Lines end at CR LF, so the second one is "200\n" with its own line feed, which the answer
  // shows as \n to keep the row on one line.
  writeWholeFile(temp_.path() / "data_pr_roz.txt", "100\r\n200\n\r\n");
  writeWholeFile(temp_.path() / "data_roz.txt", "1\r\n2\r\n");
  writeWholeFile(temp_.path() / "data_linka.txt", "1\r\n2\r\n");
  writeWholeFile(temp_.path() / "data_cas_roz.txt", "14:05:09  20/4/2012 \r\n9:05:07  3/12/2012 \r\n");
  writeWholeFile(temp_.path() / "poplach.txt", "2");
  EXPECT_EQ(run("exported"),
            (std::vector<std::string>{"row\t100\t1\t1\t14:05:09  20/4/2012 ", "row\t200\\n\t2\t2\t9:05:07  3/12/2012 ",
                                      "ok rows=2 poplach=2"}));
  std::filesystem::remove(temp_.path() / "poplach.txt");
  EXPECT_EQ(answer("exported"), "ok rows=2 poplach=missing");
}

TEST_F(Commands, LogListsTheMostRecentFrames) {
  // The interpreter was started with 1000 ms, so a frame at 3500 ms is listed as 2.500 s. The
  // request is logged as well as its reply, which makes three lines for a plain "log" with the
  // closing "ok".
  engine_.receive(bytesOf("01 03 00 04 00 01 00 00 00 47 0D"), SimTime{3500});
  EXPECT_EQ(run("log 1"), (std::vector<std::string>{"frame\t2.500\ttx\t01 03 02 00 01 79 84\treply", "ok frames=1"}));
  EXPECT_EQ(run("log").size(), 3U);
  EXPECT_EQ(run("log 0"), (std::vector<std::string>{"ok frames=0"}));
}

TEST_F(Commands, WaitAndQuit) {
  const CommandOutcome wait = interpreter_.execute("wait 250");
  EXPECT_EQ(wait.wait, std::chrono::milliseconds(250));
  EXPECT_EQ(wait.lines, (std::vector<std::string>{"ok"}));
  EXPECT_FALSE(wait.quit);
  const CommandOutcome quit = interpreter_.execute("quit");
  EXPECT_TRUE(quit.quit);
  EXPECT_EQ(quit.lines, (std::vector<std::string>{"ok"}));
}

TEST(VisibleText, EscapesWhatWouldBreakALine) {
  EXPECT_EQ(visibleText("100"), "100");
  // Control bytes without a short escape and bytes above ASCII become \x and two hex digits; the
  // backslash is doubled so that escapes stay unambiguous.
  EXPECT_EQ(visibleText(std::string("1\r\n\t\\\x01\xE8", 7)), "1\\r\\n\\t\\\\\\x01\\xE8");
}

}  // namespace
}  // namespace quellarn::sim
