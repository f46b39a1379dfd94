// The benchmark program: Google Benchmark's console output, then a table of every run with its target.
// --table=FILE writes the table into FILE as well.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "targets.h"

namespace quellarn::bench {
namespace {

// The exchange directories of the benchmarks are temporary ones: on tmpfs where there is one, unless TMPDIR says
// otherwise, so that the figures measure the program rather than the disk.
std::string chooseTemporaryDirectory() {
  std::error_code ignored;
  if (getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm", ignored)) {
    setenv("TMPDIR", "/dev/shm", 1);
  }
  return std::filesystem::temp_directory_path().string();
}

std::string formatSeconds(double seconds) {
  struct Unit {
    double scale;
    const char* name;
  };
  static constexpr Unit kUnits[] = {{1e-9, "ns"}, {1e-6, "µs"}, {1e-3, "ms"}, {1, "s"}};
  const Unit* unit = &kUnits[0];
  for (const Unit& candidate : kUnits) {
    if (seconds >= candidate.scale) unit = &candidate;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.3g %s", seconds / unit->scale, unit->name);
  return text;
}

std::string formatCounters(const Run& run) {
  std::string text;
  for (const auto& [name, counter] : run.counters) {
    char value[32];
    std::snprintf(value, sizeof value, "%.4g", counter.value);
    text += (text.empty() ? "" : ", ") + name + " " + value;
  }
  return text;
}

class TableReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (isJudged(run) || run.report_big_o) runs_.push_back(run);
    }
  }

  std::string table(const std::string& temporaryDirectory) const {
    std::ostringstream out;
    out << "Exchange directories under " << temporaryDirectory << ".\n\n";
    out << "| Benchmark | Time | Processor | Figures | Target | Met |\n|---|---|---|---|---|---|\n";
    for (const Run& run : runs_) {
      const Target* target = targetOf(run);
      out << "| " << run.benchmark_name() << " | " << timeOf(run) << " | " << processorOf(run) << " | "
          << formatCounters(run) << " | " << (target ? target->text : "") << " | "
          << (target ? (target->met(run) ? "yes" : "NO") : "") << " |\n";
    }
    return out.str();
  }

 private:
  // A complexity row holds the coefficient: the time per unit of n.
  static std::string timeOf(const Run& run) {
    if (run.error_occurred) return "failed: " + run.error_message;
    const std::string time = formatSeconds(secondsPerIteration(run));
    return run.report_big_o ? time + " × n" : time;
  }

  // The processor time of every thread of the process, where a benchmark measures it.
  static std::string processorOf(const Run& run) {
    if (run.error_occurred || !run.run_name.time_type.starts_with("process_time")) return "";
    return formatSeconds(run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
  }

  std::vector<Run> runs_;
};

}  // namespace
}  // namespace quellarn::bench

int main(int argc, char** argv) {
  const std::string temporaryDirectory = quellarn::bench::chooseTemporaryDirectory();
  std::string tableFile;
  std::vector<char*> arguments;
  constexpr std::string_view kTableOption = "--table=";
  for (int i = 0; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with(kTableOption)) {
      tableFile = argument.substr(kTableOption.size());
    } else {
      arguments.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;

  quellarn::bench::TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const std::string table = reporter.table(temporaryDirectory);
  std::cout << '\n' << table;
  if (!tableFile.empty()) std::ofstream(tableFile) << table;
  return 0;
}
