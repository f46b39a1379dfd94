#pragma once
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace quellarn::bench {

using Run = benchmark::BenchmarkReporter::Run;

// What a benchmark family has to show, and how one of its runs is judged.
struct Target {
  std::string text;
  std::function<bool(const Run&)> met;
};

// Registers the target of a family by its function name (without the case of a captured benchmark); the result
// lets it run at namespace scope.
bool addTarget(const std::string& family, Target target);
// A single run, or the median of a repeated one; other statistics and complexity rows are not judged.
bool isJudged(const Run& run);
// The target of the run's family, or nullptr for a run that is not judged.
const Target* targetOf(const Run& run);

double secondsPerIteration(const Run& run);
// Judges a run by its wall time per iteration.
std::function<bool(const Run&)> fasterThan(double seconds);

}  // namespace quellarn::bench
