/*
 * Turns one line of text into calls on the simulated site and wraps the result in a
 * CommandOutcome. execute splits the line at white space and hands the words to run, which picks a
 * command by name and argument count, acts on the engine or the web application and only then
 * builds the "ok" answer. A std::exception on that path becomes an "error: " line instead. Nothing
 * here prints or sleeps: wait and quit reach the caller as fields of the outcome.
 */
#include "sim/command_interpreter.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <sstream>

namespace quellarn::sim {
namespace {

// Runs of blanks count as one separator and there is no quoting, so an argument cannot contain a
// space.
std::vector<std::string> wordsOf(std::string_view line) {
  std::istringstream stream{std::string(line)};
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// The whole word must be a number: "12x" stops before the end, "-5" is below zero and a value too
// large for long sets the error, so all three give nullopt.
std::optional<long> numberOf(std::string_view text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

CommandOutcome answer(std::string line) { return CommandOutcome{{std::move(line)}, std::nullopt, false}; }
CommandOutcome failure(const std::string& message) { return answer("error: " + message); }

}  // namespace

std::string visibleText(std::string_view text) {
  std::string visible;
  for (char c : text) {
    // Plain char may be signed, which would make 0xE9 negative; as unsigned it compares as 233 and
    // comes out as \xE9.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      // Doubling the backslash keeps a typed backslash and n apart from a real line feed.
      visible += "\\\\";
    } else if (c == '\r') {
      visible += "\\r";
    } else if (c == '\n') {
      visible += "\\n";
    } else if (c == '\t') {
      visible += "\\t";
    } else if (byte < 0x20 || byte > 0x7E) {
      // Backslash, x, two hex digits and the closing null fill the five chars exactly.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      visible += escape;
    } else {
      visible += c;
    }
  }
  return visible;
}

std::string coilsLine(const SlaveState& slave) {
  std::string line = "ok coils";
  for (int coil = 1; coil <= SlaveState::kCoilCount; ++coil) {
    line += ' ';
    line += std::to_string(coil);
    line += slave.coil(coil) ? "=on" : "=off";
  }
  return line;
}

CommandOutcome CommandInterpreter::execute(std::string_view line) {
  const std::vector<std::string> words = wordsOf(line);
  // wordsOf yields no empty words, so front().front() has a character to look at; an indented '#'
  // starts a comment too.
  if (words.empty() || words.front().front() == '#') return {};
  try {
    return run(words);
  } catch (const std::exception& error) {
    return failure(error.what());
  }
}

CommandOutcome CommandInterpreter::run(const std::vector<std::string>& words) {
  const std::string& command = words.front();
  const std::size_t arguments = words.size() - 1;
  if (command == "present" && arguments == 1) {
    engine_.slave().presentCard(words[1]);
    return answer("ok card " + words[1] + " present");
  }
  if (command == "remove" && arguments == 0) {
    engine_.slave().removeCard();
    return answer("ok no card");
  }
  if (command == "assign" && arguments == 3) {
    web_.assign(words[1], words[2], words[3]);
    return answer("ok assigned " + words[1] + " " + words[2] + " " + words[3]);
  }
  if (command == "end" && arguments == 1) {
    web_.endWork(words[1]);
    return answer("ok end of work " + words[1]);
  }
  // Any other word, as in "alarm maybe", falls through to the failure at the end.
  if (command == "alarm" && arguments == 1 && (words[1] == "on" || words[1] == "off")) {
    web_.setAlarm(words[1] == "on");
    return answer("ok alarm " + words[1]);
  }
  if (command == "spoil" && arguments == 0) {
    engine_.spoilNextReply();
    return answer("ok next reply spoilt");
  }
  if (command == "coils" && arguments == 0) return answer(coilsLine(engine_.slave()));
  if (command == "exported" && arguments == 0) return exported();
  if (command == "log" && arguments <= 1) {
    const auto count = arguments == 1 ? numberOf(words[1]) : std::optional<long>(kDefaultLogCount);
    if (!count) return failure("usage: log [count]");
    return recentFrames(static_cast<std::size_t>(*count));
  }
  if (command == "wait" && arguments == 1) {
    const auto milliseconds = numberOf(words[1]);
    if (!milliseconds) return failure("usage: wait <ms>");
    // The answer is complete at once, but the caller has to hold it back for this long.
    return CommandOutcome{{"ok"}, std::chrono::milliseconds(*milliseconds), false};
  }
  if (command == "quit" && arguments == 0) return CommandOutcome{{"ok"}, std::nullopt, true};
  return failure("unknown command or wrong arguments: " + visibleText(command) +
                 " (present <card>, remove, assign <worker> <cubicle> <line>, end <worker>, alarm on|off, spoil, "
                 "coils, exported, log [count], wait <ms>, quit)");
}

CommandOutcome CommandInterpreter::exported() const {
  const SiteExport site = web_.readExport();
  CommandOutcome outcome;
  for (const ExportRow& row : site.rows) {
    // Fields are escaped before the tabs go in, so a tab inside the data cannot shift the columns.
    outcome.lines.push_back("row\t" + visibleText(row.worker) + "\t" + visibleText(row.cubicle) + "\t" +
                            visibleText(row.line) + "\t" + visibleText(row.stamp));
  }
  outcome.lines.push_back("ok rows=" + std::to_string(site.rows.size()) +
                          " poplach=" + (site.alarmFile ? visibleText(*site.alarmFile) : "missing"));
  return outcome;
}

CommandOutcome CommandInterpreter::recentFrames(std::size_t count) const {
  CommandOutcome outcome;
  for (const LogEntry& entry : engine_.log().recent(count))
    outcome.lines.push_back("frame\t" + logLine(entry, origin_));
  // The text is built before push_back adds it, so the count covers the frame lines and not this
  // one.
  outcome.lines.push_back("ok frames=" + std::to_string(outcome.lines.size()));
  return outcome;
}

}  // namespace quellarn::sim
