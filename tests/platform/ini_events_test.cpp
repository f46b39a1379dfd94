/*
 * Feeds small texts to readIni and compares the events it raises with the expected ones, both
 * written out as text. EventLog turns each callback into one line, so a single string comparison
 * covers the kind, contents, line number, order and number of events. One test reads a text with
 * several sections, a table holds one rule per row, and the last test uses a handler that throws.
 */
#include "platform/ini_events.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace quellarn {
namespace {

// Writes every event as one line: "<line> section|entry|malformed ...".
class EventLog final : public IniEvents {
 public:
  std::string text;
  void section(std::string_view name, int line) override { add(line, "section [" + std::string(name) + "]"); }
  // An entry ahead of the first header comes with an empty section name and shows as "[]".
  void entry(std::string_view section, std::string_view name, std::string_view value, int line) override {
    add(line, "entry [" + std::string(section) + "] " + std::string(name) + "=" + std::string(value));
  }
  void malformed(int line, std::string_view reason) override { add(line, "malformed " + std::string(reason)); }

 private:
  void add(int line, const std::string& event) { text += std::to_string(line) + " " + event + "\n"; }
};

TEST(ReadIni, EventsComeInLineOrderWithTheirLines) {
  EventLog log;
  readIni("top=1\n[A]\n[B]\nbad one\n  b = 2 \n[B\nother bad\n[A]\n; note\na:3\n[Empty]\n", log);
  EXPECT_EQ(log.text,
            "1 entry [] top=1\n"
            "2 section [A]\n"
            "3 section [B]\n"
            "4 malformed expected [section] or name=value\n"
            "5 entry [B] b=2\n"
            "6 malformed expected [section] or name=value\n"
            "7 malformed expected [section] or name=value\n"
            "8 section [A]\n"
            "10 entry [A] a=3\n"
            "11 section [Empty]\n");
}

struct LineCase {
  const char* name;
  std::string text;
  std::string events;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the
// struct's bytes.
void PrintTo(const LineCase& row, std::ostream* out) { *out << row.name; }

// 198 characters, the longest line taken; one more "v" makes 199 and is malformed. The LongestLine
// row puts two blanks at each end, 202 in all, and still passes, so blanks around the text don't
// count. It must stand before kLineCases, which copies it during static initialization.
const std::string kLongestPair = "k=" + std::string(196, 'v');

const LineCase kLineCases[] = {
    {"CommentAfterABlankEndsTheValue", "x = 1 ; note", "1 entry [] x=1\n"},
    {"SemicolonWithoutBlankIsPartOfTheValue", "x=;1", "1 entry [] x=;1\n"},
    {"SemicolonWithoutBlankIsPartOfTheName", "a;b=c", "1 entry [] a;b=c\n"},
    {"CommentBeforeTheEqualsSign", "a ;b=c", "1 malformed expected [section] or name=value\n"},
    {"ColonSeparatesToo", "x:y=z", "1 entry [] x=y=z\n"},
    {"HashStartsACommentLine", "# x=1", ""},
    {"WhatFollowsAHeaderIsIgnored", "[A] rest", "1 section [A]\n"},
    {"HeaderNameKeepsItsBlanks", "[ A ]", "1 section [ A ]\n"},
    {"SemicolonInsideAHeader", "[A;x]", "1 section [A;x]\n"},
    {"CommentInsideAHeader", "[A ;x]", "1 malformed expected [section] or name=value\n"},
    {"EmptyHeader", "[]", "1 section []\n"},
    {"HeaderAgainIsReportedAgain", "[A]\n[A]", "1 section [A]\n2 section [A]\n"},
    {"ByteOrderMarkBeforeTheFirstLine", "\xEF\xBB\xBF x=1", "1 entry [] x=1\n"},
    {"ByteOrderMarkLaterIsText", "\n\xEF\xBB\xBFx=1", "2 entry [] \xEF\xBB\xBFx=1\n"},
    {"LongestLine", "  " + kLongestPair + "  ", "1 entry [] " + kLongestPair + "\n"},
    {"OneCharacterTooLong", kLongestPair + "v", "1 malformed line too long\n"},
    {"LastLineWithoutLineEnd", "x=1\ny=2", "1 entry [] x=1\n2 entry [] y=2\n"},
};

class ReadIniLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReadIniLine, GivesItsEvents) {
  EventLog log;
  readIni(GetParam().text, log);
  EXPECT_EQ(log.text, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(Lines, ReadIniLine, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadIni, ExceptionFromTheEventsReachesTheCaller) {
  struct Throwing final : IniEvents {
    void section(std::string_view, int) override {}
    void entry(std::string_view, std::string_view, std::string_view, int) override {
      throw std::runtime_error("stop");
    }
    void malformed(int, std::string_view) override {}
  } throwing;
  // The section event returns normally and x=1 throws, so readIni has to let the exception through
  // from the middle of its reading.
  EXPECT_THROW(readIni("[A]\nx=1\n", throwing), std::runtime_error);
}

}  // namespace
}  // namespace quellarn
