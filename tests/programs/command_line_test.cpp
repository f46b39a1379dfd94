/*
 * Runs the built programs as child processes and checks what they print and return for options
 * that need no window. The fixture prepares the environment, which the children inherit, and each
 * run collects the output and then the exit code. Version and help must succeed without a display,
 * and an unknown option must fail with a message.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "../sim/child_process.h"
#include "support/temp_dir.h"
#include "window/program_options.h"

namespace quellarn {
namespace {

using sim::testing::ChildErrors;
using sim::testing::ChildProcess;
using namespace std::chrono_literals;

// Long enough for a loaded machine; a program that opens a window instead of answering is caught by it.
constexpr std::chrono::milliseconds kPatience = 10s;

struct Finished {
  int exitCode;
  std::string output;
};

// The programs as a terminal without any display starts them: no X, no Wayland, no toolkit platform chosen.
class CommandLine : public ::testing::Test {
 protected:
  // The changes are made in the test's own process, so they have to come before any child is
  // started. The temporary folder keeps the user's real settings out of the test.
  CommandLine() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) ::unsetenv(name);
    ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
  }

  static Finished run(std::vector<std::string> argv, ChildErrors errors = ChildErrors::Inherited) {
    ChildProcess program(argv, errors);
    // Output is read to its end before the wait; a child blocked on a full pipe would otherwise
    // never exit.
    std::string output = program.readAll(kPatience);
    return {program.wait(kPatience), std::move(output)};
  }

  std::string settingsFile() const { return (config_.path() / "quellarn" / "quellarn.ini").string(); }

  testing::TempDir config_;
};

const std::string kVersion(programVersion());

TEST_F(CommandLine, VersionIsPrintedWithoutADisplay) {
  for (const auto& [program, name] : {std::pair{QUELLARN_PROGRAM, "quellarn"}, {QUELLARN_SIM_PROGRAM, "quellarn-sim"}}) {
    const Finished version = run({program, "--version"});
    EXPECT_EQ(version.exitCode, 0) << name;
    EXPECT_EQ(version.output, std::string(name) + " " + kVersion + "\n");
  }
}

TEST_F(CommandLine, HelpIsPrintedWithoutADisplayAndNamesTheSettingsFile) {
  const Finished help = run({QUELLARN_PROGRAM, "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.output.starts_with("usage: quellarn ")) << help.output;
  EXPECT_NE(help.output.find(settingsFile()), std::string::npos) << help.output;

  const Finished simHelp = run({QUELLARN_SIM_PROGRAM, "--help"});
  EXPECT_EQ(simHelp.exitCode, 0);
  EXPECT_TRUE(simHelp.output.starts_with("usage: quellarn-sim ")) << simHelp.output;
}

TEST_F(CommandLine, UnknownOptionIsNamedOnStandardErrorAndFails) {
  for (const char* option : {"--verison", "-x", "COM1"}) {
    // The option is run twice: first with standard error left out of the captured text, to show
    // that standard output stays empty, then with both joined, to read the message. A script that
    // pipes the output thus never takes an error for data.
    const Finished quiet = run({QUELLARN_PROGRAM, option});
    EXPECT_EQ(quiet.exitCode, 2) << option;
    EXPECT_EQ(quiet.output, "") << "nothing on standard output for " << option;
    const Finished told = run({QUELLARN_PROGRAM, option}, ChildErrors::IntoOutput);
    EXPECT_NE(told.output.find(option), std::string::npos) << told.output;
    EXPECT_NE(told.output.find("quellarn --help"), std::string::npos) << told.output;
  }
}

}  // namespace
}  // namespace quellarn
