/*
 * Checks how a list of arguments becomes a SimOptions by calling parseSimOptions directly, with no
 * program started.
 */
#include "sim/sim_options.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quellarn::sim {
namespace {

TEST(SimOptions, DefaultsToTheWindowOnASiteFolder) {
  const SimOptions options = parseSimOptions({});
  EXPECT_FALSE(options.headless);
  EXPECT_EQ(options.directory, "site");
  EXPECT_FALSE(options.link || options.script || options.assignment);
}

TEST(SimOptions, TakesEachOptionsValues) {
  // --assign takes the three words after it and parsing then goes on at --script, so a wrong count
  // of consumed values would show in the later fields.
  const SimOptions options =
      parseSimOptions({"--dir", "www", "--link", "/tmp/ttyQ", "--assign", "100", "1", "2", "--script", "run.txt"});
  EXPECT_TRUE(options.headless);  // a script is read without a window
  EXPECT_EQ(options.directory, "www");
  EXPECT_EQ(options.link, "/tmp/ttyQ");
  EXPECT_EQ(options.script, "run.txt");
  EXPECT_EQ(options.assignment, (std::array<std::string, 3>{"100", "1", "2"}));
}

TEST(SimOptions, HelpAndVersionAreAskedFor) {
  EXPECT_TRUE(parseSimOptions({"--help"}).help);
  EXPECT_TRUE(parseSimOptions({"-h"}).help);
  const SimOptions version = parseSimOptions({"--version"});
  EXPECT_TRUE(version.version);
  EXPECT_FALSE(version.help);
}

TEST(SimOptions, RefusesUnknownOptionsAndMissingValues) {
  // Each list fails in its own way: an unknown name, no directory, two of the three assignment
  // values, no link path, and a bare word that belongs to no option.
  const std::vector<std::vector<std::string_view>> wrong{
      {"--headles"}, {"--dir"}, {"--assign", "100", "1"}, {"--link"}, {"site"}};
  for (const auto& arguments : wrong) {
    EXPECT_THROW(parseSimOptions(arguments), std::invalid_argument) << arguments.front();
  }
}

}  // namespace
}  // namespace quellarn::sim
