/*
 * Turns the simulator's text answers into sets, rows and frames that the tests can compare. The
 * closing "ok ..." line is checked first, then the lines before it are split at tabs. An answer of
 * the wrong kind throws, so it cannot pass for an empty result.
 */
#include "sim_answers.h"

#include <sstream>
#include <stdexcept>

namespace quellarn::e2e {
namespace {

// Empty parts between separators are kept, but an empty one at the end is lost: "a,,b" gives three
// parts, "a," one.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
  return parts;
}

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::set<int> coilsOn(const std::string& answer) {
  if (!startsWith(answer, "ok coils ")) throw std::runtime_error("not a coils answer: " + answer);
  std::set<int> on;
  // The prefix "ok coils " is 9 characters long; "ok coils 1=on 2=off" leaves "1=on" and "2=off"
  // and yields {1}.
  for (const std::string& word : split(answer.substr(9), ' ')) {
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos) throw std::runtime_error("not a coil state: " + word);
    if (word.substr(equals + 1) == "on") on.insert(std::stoi(word.substr(0, equals)));
  }
  return on;
}

SiteExport siteExportOf(const std::vector<std::string>& lines) {
  static const std::string kAlarm = " poplach=";
  if (lines.empty() || !startsWith(lines.back(), "ok rows=")) throw std::runtime_error("not an export answer");
  SiteExport site;
  site.alarmFile = lines.back().substr(lines.back().find(kAlarm) + kAlarm.size());
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::vector<std::string> fields = split(lines[i], '\t');
    if (fields.size() < 4 || fields[0] != "row") throw std::runtime_error("not an export row: " + lines[i]);
    site.rows.push_back(fields[1] + " " + fields[2] + " " + fields[3]);
  }
  return site;
}

std::vector<Frame> framesOf(const std::vector<std::string>& lines) {
  if (lines.empty() || !startsWith(lines.back(), "ok frames=")) throw std::runtime_error("not a log answer");
  std::vector<Frame> frames;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::vector<std::string> fields = split(lines[i], '\t');
    if (fields.size() != 5 || fields[0] != "frame") throw std::runtime_error("not a frame line: " + lines[i]);
    // The line has the hex before the meaning, Frame the other way round; the seconds in fields[1]
    // are dropped.
    frames.push_back({fields[2], fields[4], fields[3]});
  }
  return frames;
}

int requestsStartingWith(const std::vector<Frame>& frames, const std::string& meaning) {
  int count = 0;
  // A prefix can match more than one meaning: "coil 1" would also count "coil 13 on", while "coil
  // 1 on" does not.
  for (const Frame& frame : frames) count += frame.direction == "rx" && startsWith(frame.meaning, meaning);
  return count;
}

}  // namespace quellarn::e2e
