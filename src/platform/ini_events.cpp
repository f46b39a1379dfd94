#include "platform/ini_events.h"

#include <string>

namespace quellarn {
namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kCommentStarts = ";#";
constexpr char kInlineComment = ';';
// Longer lines are refused rather than cut, so that no half of a value ever applies.
constexpr std::size_t kLongestLine = 198;

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool isBlank(char c) { return kBlanks.find(c) != std::string_view::npos; }

// Where the first of `stops` is, or where a comment begins (a ';' after a blank), whichever comes first; the end of
// the text when neither does.
std::size_t stopOrComment(std::string_view text, std::string_view stops) {
  bool afterBlank = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (stops.find(text[i]) != std::string_view::npos) return i;
    if (afterBlank && text[i] == kInlineComment) return i;
    afterBlank = isBlank(text[i]);
  }
  return text.size();
}

class LineReader {
 public:
  explicit LineReader(IniEvents& events) : events_(events) {}

  void read(std::string_view raw, int line) {
    const std::string_view content = trimmed(raw);
    if (content.find('\0') != std::string_view::npos) return events_.malformed(line, "zero byte in the line");
    if (content.size() > kLongestLine) return events_.malformed(line, "line too long");
    if (content.empty() || kCommentStarts.find(content.front()) != std::string_view::npos) return;
    if (content.front() == '[') return header(content.substr(1), line);
    pair(content, line);
  }

 private:
  void header(std::string_view rest, int line) {
    const std::size_t end = stopOrComment(rest, "]");
    if (end == rest.size() || rest[end] != ']') return syntaxError(line);
    const std::string_view name = rest.substr(0, end);
    if (name == section_) return;
    section_ = name;
    events_.section(section_, line);
  }

  void pair(std::string_view content, int line) {
    const std::size_t separator = stopOrComment(content, "=:");
    if (separator == content.size() || content[separator] == kInlineComment) return syntaxError(line);
    const std::string_view name = trimmed(content.substr(0, separator));
    std::string_view value = content.substr(separator + 1);
    value = trimmed(value.substr(0, stopOrComment(value, {})));
    events_.entry(section_, name, value, line);
  }

  void syntaxError(int line) { events_.malformed(line, "expected [section] or name=value"); }

  IniEvents& events_;
  std::string section_;
};

}  // namespace

void readIni(std::string_view text, IniEvents& events) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  LineReader reader(events);
  int line = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    reader.read(text.substr(0, end), ++line);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
}

}  // namespace quellarn
