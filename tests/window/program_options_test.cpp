#include "window/program_options.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "window/form_description.h"

namespace quellarn {
namespace {

using Texts = std::vector<std::string>;

// What the parser made of the arguments, in one line, so that a table row can say it: flags first, then the
// screenshot path, then what goes on to the toolkit.
std::string summary(const ProgramOptions& options) {
  std::string shown;
  if (options.help) shown += "help ";
  if (options.version) shown += "version ";
  if (options.headless) shown += "headless ";
  if (options.service) shown += "service ";
  if (options.screenshot) shown += "screenshot=" + *options.screenshot + " ";
  for (const std::string& argument : options.toolkitArguments) shown += "[" + argument + "]";
  return shown;
}

struct OptionsCase {
  const char* name;
  std::vector<std::string_view> arguments;
  std::string parsed;
};
void PrintTo(const OptionsCase& row, std::ostream* out) { *out << row.name; }

class ProgramOptionsCases : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(ProgramOptionsCases, Parse) { EXPECT_EQ(summary(parseProgramOptions(GetParam().arguments)), GetParam().parsed); }

INSTANTIATE_TEST_SUITE_P(
    Table, ProgramOptionsCases,
    ::testing::Values(
        OptionsCase{"NoneRunsTheWindow", {}, ""},
        OptionsCase{"Help", {"--help"}, "help "},
        OptionsCase{"ShortHelp", {"-h"}, "help "},
        OptionsCase{"Version", {"--version"}, "version "},
        OptionsCase{"Screenshot", {"--screenshot", "shot.png"}, "screenshot=shot.png "},
        OptionsCase{"Headless", {"--headless"}, "headless "},
        OptionsCase{"HeadlessAsksForHelp", {"--headless", "--help"}, "help headless "},
        OptionsCase{"Service", {"--service"}, "service "},
        OptionsCase{"ToolkitOptionWithItsValue", {"-platform", "offscreen"}, "[-platform][offscreen]"},
        OptionsCase{"ToolkitOptionWithTwoDashes", {"--platform", "xcb"}, "[--platform][xcb]"},
        OptionsCase{"ToolkitValueAfterAnEqualsSign", {"-style=fusion", "--help"}, "help [-style=fusion]"},
        OptionsCase{"ToolkitFlag", {"-reverse", "--version"}, "version [-reverse]"},
        // A session manager restarting the program; what follows the session is ours again.
        OptionsCase{"SessionThenOwnOption", {"-session", "10a3f", "--screenshot", "a.png"},
                    "screenshot=a.png [-session][10a3f]"},
        // A toolkit option's value is taken as it is, even when it looks like an option.
        OptionsCase{"ValueLikeAnOption", {"-display", "--help"}, "[-display][--help]"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  std::vector<std::string_view> arguments;
  std::string message;
};
void PrintTo(const RefusedCase& row, std::ostream* out) { *out << row.name; }

class RefusedOptions : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedOptions, SayWhatIsWrong) {
  try {
    parseProgramOptions(GetParam().arguments);
    ADD_FAILURE() << "accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(error.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedOptions,
    ::testing::Values(RefusedCase{"UnknownLongOption", {"--headles"}, "unknown option: --headles"},
                      RefusedCase{"UnknownShortOption", {"-x"}, "unknown option: -x"},
                      RefusedCase{"UnknownAfterAKnownOne", {"--version", "--verbose"}, "unknown option: --verbose"},
                      RefusedCase{"PlainArgument", {"COM1"}, "unexpected argument: COM1"},
                      RefusedCase{"ScreenshotWithoutPath", {"--screenshot"}, "--screenshot needs a value"},
                      RefusedCase{"ToolkitOptionWithoutValue", {"-platform"}, "-platform needs a value"},
                      // Without a window the toolkit's options and a screenshot would be dropped unseen.
                      RefusedCase{"HeadlessWithAToolkitOption", {"-platform", "xcb", "--headless"},
                                  "--headless shows no window to -platform"},
                      RefusedCase{"HeadlessWithAScreenshot", {"--headless", "--screenshot", "a.png"},
                                  "--headless shows no window to --screenshot"},
                      RefusedCase{"ServiceWithAToolkitOption", {"--service", "-style=fusion"},
                                  "--service shows no window to -style=fusion"},
                      RefusedCase{"ServiceAndHeadless", {"--headless", "--service"}, "--service is --headless already"},
                      // Only the toolkit's own options go on to it, not anything that starts like one.
                      RefusedCase{"ToolkitLookalike", {"-platforms", "x"}, "unknown option: -platforms"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramUsage, NamesTheSettingsFileAndTheOptions) {
  const std::string usage = programUsage("/etc/site/quellarn.ini");
  EXPECT_TRUE(usage.starts_with("usage: quellarn ")) << usage;
  for (const char* part : {"/etc/site/quellarn.ini", "--help", "--version", "--headless", "--service"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
}

// The version the programs print is the one the window's caption shows.
TEST(ProgramVersion, IsTheCaptionsVersion) {
  EXPECT_EQ(versionLine("quellarn"), "quellarn " + std::string(programVersion()) + "\n");
  EXPECT_EQ(std::string(form1Description().caption), "Quellarn v" + std::string(programVersion()));
}

}  // namespace
}  // namespace quellarn
