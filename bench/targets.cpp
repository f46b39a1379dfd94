/*
 * Maps family names to targets registered during static initialization, then judges finished runs
 * by them.
 */
#include "targets.h"

#include <map>

namespace quellarn::bench {
namespace {

std::map<std::string, Target>& registry() {
  // Built on the first call, so addTarget works whichever file's static initializers run first.
  static std::map<std::string, Target> targets;
  return targets;
}

}  // namespace

bool isJudged(const Run& run) { return run.run_type == Run::RT_Iteration || run.aggregate_name == "median"; }

bool addTarget(const std::string& family, Target target) {
  registry()[family] = std::move(target);
  return true;
}

const Target* targetOf(const Run& run) {
  if (!isJudged(run)) return nullptr;
  // A captured benchmark's function name carries its case after a slash.
  const std::string& name = run.run_name.function_name;
  // BM_Button11Click/quiet finds BM_Button11Click; without a slash, npos keeps the whole name.
  const auto found = registry().find(name.substr(0, name.find('/')));
  return found == registry().end() ? nullptr : &found->second;
}

double secondsPerIteration(const Run& run) {
  // The adjusted time is in the run's unit: 2 ms becomes 2 / 1000 = 0.002.
  return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

std::function<bool(const Run&)> fasterThan(double seconds) {
  return [seconds](const Run& run) { return secondsPerIteration(run) < seconds; };
}

}  // namespace quellarn::bench
