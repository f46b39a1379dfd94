/*
 * Writes text through a std::ostream onto a LineSink and checks which lines its callback gets: one
 * call per line end, without the line end itself, however the text was split over writes, and one
 * more for an unfinished line when the buffer is destroyed.
 */
#include "platform/line_sink.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quellarn {
namespace {

using Lines = std::vector<std::string>;

struct Case {
  const char* name;
  std::vector<std::string> writes;
  Lines lines;
};

const std::string kLongLine(100000, 'x');

class LineSinkCases : public ::testing::TestWithParam<Case> {};

TEST_P(LineSinkCases, EachWholeLineGoesOnceAndALastPartOneAtTheEnd) {
  // Declared outside the block because the buffer's destructor can still call back: "a\nb" and
  // then "c" leave "bc" unfinished until the block ends.
  Lines lines;
  {
    LineSink buffer([&](std::string_view line) { lines.emplace_back(line); });
    std::ostream stream(&buffer);
    for (const std::string& write : GetParam().writes) stream.write(write.data(), std::ssize(write));
  }
  EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, LineSinkCases,
    ::testing::Values(
        Case{"SeveralInOneWrite", {"a\nbc\nd\n"}, {"a", "bc", "d"}},
        Case{"SplitOverWrites", {"quellarn: ", "COM5", ": gone\nne", "xt\n"}, {"quellarn: COM5: gone", "next"}},
        Case{"Empty", {"\n", "a\n\n"}, {"", "a", ""}},
        Case{"NoLastLineEnd", {"a\nb", "c"}, {"a", "bc"}},
        Case{"NothingWritten", {}, {}},
        Case{"Long", {kLongLine.substr(0, 70000), kLongLine.substr(70000) + "\n"}, {kLongLine}},
        Case{"Utf8AsWritten", {"Linka \xc4\x8d. 3\n"}, {"Linka \xc4\x8d. 3"}}),
    [](const auto& info) { return info.param.name; });

// std::cerr flushes after every insertion: a line written in parts with << is still one line.
TEST(LineSink, AFlushDoesNotEndALine) {
  Lines lines;
  LineSink buffer([&](std::string_view line) { lines.emplace_back(line); });
  std::ostream stream(&buffer);
  // unitbuf flushes after each insertion, so the unfinished line goes through several flushes
  // before the check below.
  stream << std::unitbuf << "quellarn: " << 5 << ' ' << "cannot open" << std::flush;
  EXPECT_TRUE(lines.empty());
  stream << '\n' << "second" << std::endl;
  // Both lines have arrived while the buffer still lives, so a line end is enough to send one.
  EXPECT_EQ(lines, (Lines{"quellarn: 5 cannot open", "second"}));
}

}  // namespace
}  // namespace quellarn
