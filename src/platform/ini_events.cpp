#include "platform/ini_events.h"

#include <string>

namespace quellarn {
namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kCommentStarts = ";#";
// The longest line taken once trimmed, as INI files of other programs have it (200 bytes with the line end and a
// final zero): a longer one is refused whole rather than cut.
constexpr std::size_t kLongestLine = 198;

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Where the first of `stops` stands, or a ';' that follows a blank and so starts a comment; the end when neither does.
std::size_t stopOrComment(std::string_view text, std::string_view stops) {
  bool afterBlank = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (stops.find(text[at]) != std::string_view::npos || (afterBlank && text[at] == ';')) return at;
    afterBlank = kBlanks.find(text[at]) != std::string_view::npos;
  }
  return text.size();
}

class LineReader {
 public:
  explicit LineReader(IniEvents& events) : events_(events) {}

  void read(std::string_view raw, int line) {
    std::string_view content = trimmed(raw);
    if (content.find('\0') != std::string_view::npos) return events_.malformed(line, "zero byte in the line");
    if (content.size() > kLongestLine) return events_.malformed(line, "line too long");
    if (line == 1 && content.starts_with(kByteOrderMark)) content = trimmed(content.substr(kByteOrderMark.size()));
    if (content.empty() || kCommentStarts.find(content.front()) != std::string_view::npos) return;
    if (content.front() == '[') return header(content.substr(1), line);
    pair(content, line);
  }

 private:
  void header(std::string_view afterBracket, int line) {
    const std::size_t end = stopOrComment(afterBracket, "]");
    if (end == afterBracket.size() || afterBracket[end] != ']') return syntaxError(line);
    section_ = afterBracket.substr(0, end);
    events_.section(section_, line);
  }

  void pair(std::string_view content, int line) {
    const std::size_t separator = stopOrComment(content, "=:");
    if (separator == content.size() || content[separator] == ';') return syntaxError(line);
    const std::string_view name = trimmed(content.substr(0, separator));
    std::string_view value = content.substr(separator + 1);
    value = trimmed(value.substr(0, stopOrComment(value, "")));
    events_.entry(section_, name, value, line);
  }

  void syntaxError(int line) { events_.malformed(line, "expected [section] or name=value"); }

  IniEvents& events_;
  std::string section_;
};

}  // namespace

void readIni(std::string_view text, IniEvents& events) {
  LineReader reader(events);
  int line = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    reader.read(text.substr(0, end), ++line);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
}

}  // namespace quellarn
