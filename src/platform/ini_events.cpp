#include "platform/ini_events.h"

#include <ini.h>

#include <algorithm>
#include <exception>
#include <set>
#include <string>

namespace quellarn {
namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

class NoEvents final : public IniEvents {
 public:
  void section(std::string_view, int) override {}
  void entry(std::string_view, std::string_view, std::string_view, int) override {}
  void malformed(int, std::string_view) override {}
};

// Feeds the text to inih one line at a time. inih names a section only through the pairs in it and
// returns only the first line with a syntax error, so:
// - after every line comes a marker pair, whose handler call tells the section then in force
//   (that way an empty section is seen too);
// - lines known to be syntax errors are fed as blank lines, and readIni parses again until inih
//   finds no new one.
class LineFeed {
 public:
  LineFeed(std::string_view text, const std::set<int>& syntaxErrors, IniEvents& events)
      : rest_(text), syntaxErrors_(syntaxErrors), events_(events) {}

  // 0 when every line was taken, the number of the first line with a syntax error, or negative
  // when inih fails on its own.
  int parse() {
    const int firstError = ini_parse_stream(&LineFeed::feedChunk, this, &LineFeed::handlePair, this);
    if (failure_) std::rethrow_exception(failure_);
    // inih counts the markers as lines: its line 2n-1 is line n of the text.
    return firstError > 0 ? (firstError + 1) / 2 : firstError;
  }

 private:
  static char* feedChunk(char* buffer, int size, void* feed) {
    auto& self = *static_cast<LineFeed*>(feed);
    try {
      return self.nextChunk(buffer, static_cast<std::size_t>(size));
    } catch (...) {
      self.failure_ = std::current_exception();
      return nullptr;
    }
  }

  static int handlePair(void* feed, const char* section, const char* name, const char* value) {
    auto& self = *static_cast<LineFeed*>(feed);
    try {
      self.pair(section, name, value);
      return 1;
    } catch (...) {
      self.failure_ = std::current_exception();
      return 0;
    }
  }

  char* nextChunk(char* buffer, std::size_t size) {
    if (failure_) return nullptr;
    if (line_ > 0 && !fedMarker_) {
      fedMarker_ = true;
      return copied("=", buffer);
    }
    if (rest_.empty()) return nullptr;
    const auto end = rest_.find('\n');
    const std::string_view raw = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
    ++line_;
    fedMarker_ = false;
    // Without leading blanks inih cannot take the line for the continuation of a value.
    std::string_view content = trimmed(raw);
    if (syntaxErrors_.contains(line_)) {
      events_.malformed(line_, "expected [section] or name=value");
      content = {};
    } else if (content.find('\0') != std::string_view::npos) {
      events_.malformed(line_, "zero byte in the line");
      content = {};
    } else if (content.size() + 2 > size) {  // room for the line feed and the terminating zero
      events_.malformed(line_, "line too long");
      content = {};
    }
    return copied(content, buffer);
  }

  // Every chunk ends in a line feed, so inih never takes one for the cut-off start of a long line.
  static char* copied(std::string_view content, char* buffer) {
    std::ranges::copy(content, buffer);
    buffer[content.size()] = '\n';
    buffer[content.size() + 1] = '\0';
    return buffer;
  }

  void pair(std::string_view section, std::string_view name, std::string_view value) {
    if (fedMarker_) {
      if (section != section_) {
        section_ = section;
        events_.section(section_, line_);
      }
      return;
    }
    events_.entry(section, name, value, line_);
  }

  std::string_view rest_;
  const std::set<int>& syntaxErrors_;
  IniEvents& events_;
  int line_ = 0;
  bool fedMarker_ = false;
  std::string section_;
  std::exception_ptr failure_;
};

}  // namespace

void readIni(std::string_view text, IniEvents& events) {
  std::set<int> syntaxErrors;
  NoEvents probe;
  for (;;) {
    const int line = LineFeed(text, syntaxErrors, probe).parse();
    // Negative: a failure of inih's own, with no line to blank.
    if (line <= 0 || !syntaxErrors.insert(line).second) break;
  }
  LineFeed(text, syntaxErrors, events).parse();
}

}  // namespace quellarn
