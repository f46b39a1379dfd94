/*
 * Runs the simulator as a real child process and checks it from outside. Modbus requests go
 * through its pseudo-terminal, while text commands or a script steer it, and both sides must show
 * the same state. Its other effects are read from the files in a temporary site directory and from
 * its exit code.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "hex_bytes.h"
#include "running_simulator.h"
#include "traffic/traffic_text.h"
#include "sim/whole_file.h"
#include "support/temp_dir.h"

namespace quellarn::sim {
namespace {

using testing::bytesOf;
using testing::ChildProcess;
using testing::RunningSimulator;
using testing::SerialClient;
using quellarn::testing::TempDir;

constexpr std::chrono::milliseconds kReplyTimeout{5000};

// The reply length has to be given by the caller: a read of one register returns 1 + 1 + 1 + 2 + 2
// = 7 bytes, of two registers 9, and a coil write is answered with 8.
std::string exchange(SerialClient& client, const char* request, std::size_t replyLength) {
  client.write(bytesOf(request));
  return hexText(client.read(replyLength, kReplyTimeout));
}

TEST(SimProgram, PlaysSlaveOneOnItsPseudoTerminal) {
  // Declared before the simulator, so that it is destroyed after it and the directory outlives the
  // process using it.
  TempDir temp;
  RunningSimulator sim(temp.path());
  SerialClient master(sim.device());

  EXPECT_EQ(exchange(master, "01 03 00 04 00 01 00 00 00 47 0D", 7), "01 03 02 00 01 79 84");
  EXPECT_EQ(sim.command("present 16324739").back(), "ok card 16324739 present");
  // Register 4 reads 1 without a card and 0 with one, so the same request now gets the opposite
  // value.
  EXPECT_EQ(exchange(master, "01 03 00 04 00 01 00 00 00 47 0D", 7), "01 03 02 00 00 B8 44");
  EXPECT_EQ(exchange(master, "01 03 00 02 00 02 00 00 00 47 2F", 9), "01 03 04 00 A3 F7 27 0C 3B");
  EXPECT_EQ(exchange(master, "01 0F 00 01 00 01 02 FF 00 A7 3D", 8), "01 0F 00 01 00 01 C5 CB");
  EXPECT_EQ(sim.command("coils").back(),
            "ok coils 1=on 2=off 3=off 4=off 5=off 6=off 7=off 8=off 9=off 10=off 11=off 12=off 13=off");

  // Two entries and the closing status line make three. The search starts at the tab before rx
  // because the time in front of it differs from run to run.
  const auto log = sim.command("log 2");
  ASSERT_EQ(log.size(), 3U);
  EXPECT_NE(log[0].find("\trx\t01 0F 00 01 00 01 02 FF 00 A7 3D\tcoil 1 on"), std::string::npos) << log[0];
  EXPECT_EQ(sim.quit(), 0);
}

TEST(SimProgram, ServesTheLineWhileAWaitRuns) {
  TempDir temp;
  RunningSimulator sim(temp.path());
  SerialClient master(sim.device());
  sim.process().writeLine("wait 600000");  // far beyond the reply's time-out; the process is killed at the end
  EXPECT_EQ(exchange(master, "01 03 00 04 00 01 C5 CB", 7), "01 03 02 00 01 79 84");
}

TEST(SimProgram, WritesTheStartAssignmentAndKeepsALinkWhileRunning) {
  TempDir temp;
  const auto site = temp.path() / "site";
  const auto link = temp.path() / "ttyQUELLARN";
  // An ordinary file already stands at the link's path; the simulator has to replace it with its
  // symbolic link.
  std::ofstream(link) << "stale";
  {
    RunningSimulator sim(site, {"--link", link.string(), "--assign", "100", "1", "2"});
    EXPECT_EQ(std::filesystem::read_symlink(link), sim.device());
    EXPECT_EQ(readWholeFile(site / "rozSQLpracovnik.txt"), "100");
    EXPECT_EQ(readWholeFile(site / "rozSQLkobka.txt"), "1");
    EXPECT_EQ(readWholeFile(site / "rozSQLlinka.txt"), "2");
    EXPECT_EQ(sim.quit(), 0);
  }
  // symlink_status looks at the link itself. Following it would also report nothing for a link
  // left behind whose device is gone.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST(SimProgram, RunsAScriptToItsEnd) {
  TempDir temp;
  const auto script = temp.path() / "site.txt";
  // The unknown command stands before coils to show that an error neither stops the script nor
  // changes the exit code. The last line has no line end and must still run.
  std::ofstream(script) << "# a card and the alarm\npresent 16324739\nalarm on\nwait 10\nbogus\ncoils";
  ChildProcess sim({QUELLARN_SIM_PROGRAM, "--script", script.string(), "--dir", (temp.path() / "site").string()});
  const std::string output = sim.readAll(kReplyTimeout);
  EXPECT_EQ(sim.wait(kReplyTimeout), 0);
  const std::size_t afterDevice = output.find('\n') + 1;
  EXPECT_EQ(output.rfind("device: /dev/", 0), 0U) << output;
  // The 40 characters are the first three answers with their line ends: 25 + 12 + 3. The comment
  // line of the script gives no answer.
  EXPECT_EQ(output.substr(afterDevice, 40), "ok card 16324739 present\nok alarm on\nok\n");
  EXPECT_NE(output.find("\nerror: unknown command or wrong arguments: bogus"), std::string::npos) << output;
  EXPECT_NE(output.find("\nok coils 1=off"), std::string::npos) << output;
  EXPECT_EQ(readWholeFile(temp.path() / "site" / "poplach.txt"), "1");
}

TEST(SimProgram, RefusesUnknownOptions) {
  ChildProcess sim({QUELLARN_SIM_PROGRAM, "--headles"});
  // Empty output means that not even the device line was printed before the refusal.
  EXPECT_EQ(sim.readAll(kReplyTimeout), "");
  EXPECT_EQ(sim.wait(kReplyTimeout), 2);
}

}  // namespace
}  // namespace quellarn::sim
