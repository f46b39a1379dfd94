/*
 * Runs the mbpoll program against a simulator on a pseudo-terminal, so that an independent Modbus
 * master checks the replies. Each test changes or reads state through simulator commands and
 * compares it with what mbpoll prints. The simulator is started anew in each test with its own
 * directory.
 */
#include <gtest/gtest.h>

#include "running_simulator.h"
#include "support/temp_dir.h"

namespace quellarn::sim {
namespace {

using testing::ChildProcess;
using testing::RunningSimulator;
using quellarn::testing::TempDir;

constexpr std::chrono::milliseconds kMbpollTimeout{10000};

// mbpoll once, PDU addressing (reference n is address n), writing `values` if any; its output, or
// "exit N: ..." when it failed.
std::string mbpoll(const std::string& device, const std::vector<std::string>& options,
                   const std::vector<std::string>& values = {}) {
  std::vector<std::string> argv{
      QUELLARN_MBPOLL_PROGRAM, "-m", "rtu", "-a", "1", "-b", "9600", "-P", "none", "-0", "-1"};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back(device);
  argv.insert(argv.end(), values.begin(), values.end());
  ChildProcess process(argv);
  process.closeInput();
  // Output is read to its end before the wait; the other way round, a child blocked on a full pipe
  // would not exit.
  std::string output = process.readAll(kMbpollTimeout);
  const int status = process.wait(kMbpollTimeout);
  return status == 0 ? output : "exit " + std::to_string(status) + ": " + output;
}

class Mbpoll : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no empty program name is started.
    if (std::string(QUELLARN_MBPOLL_PROGRAM).empty()) GTEST_SKIP() << "mbpoll not installed";
  }
};

TEST_F(Mbpoll, ReadsTheReaderStateRegister) {
  TempDir temp;
  RunningSimulator sim(temp.path());
  EXPECT_NE(mbpoll(sim.device(), {"-t", "4", "-r", "4"}).find("[4]: \t1\n"), std::string::npos);
  sim.command("present 16324739");
  EXPECT_NE(mbpoll(sim.device(), {"-t", "4", "-r", "4"}).find("[4]: \t0\n"), std::string::npos);
  const std::string card = mbpoll(sim.device(), {"-t", "4", "-r", "2", "-c", "2"});
  EXPECT_NE(card.find("[2]: \t163\n"), std::string::npos) << card;
  // Register 2 holds the first three digits, 163. Register 3 packs the others, 247 and 39, as 247
  // * 256 + 39 = 63271.
  EXPECT_NE(card.find("[3]: \t63271"), std::string::npos) << card;
  EXPECT_EQ(sim.quit(), 0);
}

TEST_F(Mbpoll, WritesCoilOne) {
  TempDir temp;
  RunningSimulator sim(temp.path());
  EXPECT_NE(mbpoll(sim.device(), {"-t", "0", "-r", "1"}, {"1"}).find("Written 1 references."), std::string::npos);
  // The 23 characters reach just into coil 3, enough to show that coil 1 went on and coil 2 stayed
  // off.
  EXPECT_EQ(sim.command("coils").back().substr(0, 23), "ok coils 1=on 2=off 3=o");
  const std::string coils = mbpoll(sim.device(), {"-t", "0", "-r", "1", "-c", "13"});
  EXPECT_NE(coils.find("[1]: \t1\n"), std::string::npos) << coils;
  EXPECT_NE(coils.find("[13]: \t0\n"), std::string::npos) << coils;
  EXPECT_EQ(sim.quit(), 0);
}

}  // namespace
}  // namespace quellarn::sim
