/*
 * Starts the simulator as a child process, learns its device path from the first output line and
 * then exchanges command lines and answers with it. Commands must go one at a time, since an
 * answer is recognised only by its closing line.
 */
#include "running_simulator.h"

#include <stdexcept>

namespace quellarn::sim::testing {
namespace {

std::vector<std::string> argumentsFor(const std::filesystem::path& directory, const std::vector<std::string>& extra) {
  std::vector<std::string> arguments{QUELLARN_SIM_PROGRAM, "--headless", "--dir", directory.string()};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  return arguments;
}

bool isAnswer(const std::string& line) { return line.rfind("ok", 0) == 0 || line.rfind("error: ", 0) == 0; }

}  // namespace

RunningSimulator::RunningSimulator(const std::filesystem::path& directory, const std::vector<std::string>& extraOptions)
    : process_(argumentsFor(directory, extraOptions)) {
  static const std::string kPrefix = "device: ";
  const auto first = process_.readLine(kAnswerTimeout);
  if (!first || first->rfind(kPrefix, 0) != 0) throw std::runtime_error("no device line: " + first.value_or("<none>"));
  device_ = first->substr(kPrefix.size());
}

std::vector<std::string> RunningSimulator::command(const std::string& line) {
  process_.writeLine(line);
  std::vector<std::string> lines;
  // The timeout applies to each line anew, not to the whole answer. Rows collected before it runs
  // out are kept, with "<no answer>" behind them.
  while (const auto answer = process_.readLine(kAnswerTimeout)) {
    lines.push_back(*answer);
    if (isAnswer(*answer)) return lines;
  }
  lines.push_back("<no answer>");
  return lines;
}

int RunningSimulator::quit() {
  command("quit");
  return process_.wait(kAnswerTimeout);
}

}  // namespace quellarn::sim::testing
