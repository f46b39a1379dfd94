// The assignment table at 10 to 10,000 workers: its 13 fixed buckets make a lookup walk about n/13 records, and an
// export costs 4 + 4n opens of the files on the shared directory.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "access/assignment_table.h"
#include "exchange/export_files.h"
#include "started_form.h"
#include "targets.h"

namespace quellarn::bench {
namespace {

// The export files as the window writes them, counting the opens: every truncation and every line has one.
// While `quiet`, nothing is written or counted: filling a table exports after every insert, quadratic work that
// only the set-up would pay.
class CountingExport final : public AssignmentExport {
 public:
  explicit CountingExport(ExchangeFiles& files) : files_(files) {}
  void truncate(File file) override {
    if (quiet) return;
    ++opens;
    files_.truncate(file);
  }
  void appendLine(File file, std::string_view text) override {
    if (quiet) return;
    ++opens;
    files_.appendLine(file, text);
  }
  bool quiet = false;
  long opens = 0;

 private:
  ExportFiles files_;
};

AssignmentRecord recordOf(const std::string& worker, std::string_view cubicle) {
  AssignmentRecord record;
  setField(record.worker, worker);
  setField(record.cubicle, cubicle);
  setField(record.line, "1");
  setField(record.workerCopy, worker);
  setField(record.stamp, "14:05:09  20/4/2012 ");
  return record;
}

// A table of n workers "1" to "n", exported to the form's exchange directory.
struct FilledTable {
  explicit FilledTable(long n) {
    files.quiet = true;
    for (long i = 1; i <= n; ++i) {
      workers.push_back(std::to_string(i));
      table.storeAssignment(recordOf(workers.back(), "1"));
      ++perBucket[static_cast<std::size_t>(bucketOf(workers.back()))];
    }
    files.quiet = false;
  }
  // Workers that are not in the table, spread over the buckets.
  std::vector<std::string> absentWorkers() const {
    std::vector<std::string> absent;
    for (std::size_t i = 0; i < 1000; ++i) absent.push_back(std::to_string(workers.size() + 1 + i));
    return absent;
  }
  // The records a miss walks on average: the whole chain of each key's bucket.
  double walkedByMisses(const std::vector<std::string>& keys) const {
    double walked = 0;
    for (const std::string& key : keys) walked += perBucket[static_cast<std::size_t>(bucketOf(key))];
    return walked / static_cast<double>(keys.size());
  }

  FormFixture f;
  CountingExport files{f.form.exchangeFiles()};
  AssignmentTable table{f.form.hashField, files};
  std::vector<std::string> workers;
  std::array<long, kAssignmentBuckets> perBucket{};
};

// 10, 100, 1,000 and 10,000 workers, with the fit of the time to n.
void acrossTableSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->RangeMultiplier(10)->Range(10, 10000)->Complexity(benchmark::oN);
}

void setChainCounters(benchmark::State& state, double walked) {
  state.counters["walked"] = walked;
  state.counters["n/13"] = static_cast<double>(state.range(0)) / kAssignmentBuckets;
}

void BM_FindAssignmentMiss(benchmark::State& state) {
  FilledTable t(state.range(0));
  const std::vector<std::string> keys = t.absentWorkers();
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(t.table.findAssignment(keys[next]));
    next = (next + 1) % keys.size();
  }
  setChainCounters(state, t.walkedByMisses(keys));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FindAssignmentMiss)->Apply(acrossTableSizes);

void BM_FindAssignmentHit(benchmark::State& state) {
  FilledTable t(state.range(0));
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(t.table.findAssignment(t.workers[next]));
    next = (next + 1) % t.workers.size();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FindAssignmentHit)->Apply(acrossTableSizes);

// A miss walks its bucket's whole chain: about n/13 records when the workers spread over the buckets.
bool walksAboutAThirteenth(const Run& run) {
  const double expected = run.counters.at("n/13");
  return std::abs(run.counters.at("walked") - expected) <= 0.5 * expected + 1;
}
[[maybe_unused]] const bool kLookupTarget =
    addTarget("BM_FindAssignmentMiss", {"a lookup walks ~n/13 records", walksAboutAThirteenth});

// An update of a worker already in the table: in place, no export.
void BM_StoreAssignmentUpdate(benchmark::State& state) {
  FilledTable t(state.range(0));
  std::vector<AssignmentRecord> updates;
  for (const std::string& worker : t.workers) updates.push_back(recordOf(worker, "2"));
  std::size_t next = 0;
  for (auto _ : state) {
    t.table.storeAssignment(updates[next]);
    next = (next + 1) % updates.size();
  }
  state.counters["opens"] = benchmark::Counter(static_cast<double>(t.files.opens), benchmark::Counter::kAvgIterations);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StoreAssignmentUpdate)->Apply(acrossTableSizes);

void setOpenCounters(benchmark::State& state, const CountingExport& files, long exportedRecords) {
  state.counters["opens"] = benchmark::Counter(static_cast<double>(files.opens), benchmark::Counter::kAvgIterations);
  state.counters["4+4n"] = static_cast<double>(4 + 4 * exportedRecords);
}

bool opensAsExpected(const Run& run) { return run.counters.at("opens") == run.counters.at("4+4n"); }

// A new worker: inserted first in its chain, then the whole table exported; removed again for the next round.
void BM_StoreAssignmentInsert(benchmark::State& state) {
  FilledTable t(state.range(0));
  const AssignmentRecord newcomer = recordOf("9999999", "1");
  for (auto _ : state) {
    t.table.storeAssignment(newcomer);
    t.table.removeAssignments(fieldText(newcomer.worker));
  }
  setOpenCounters(state, t.files, state.range(0) + 1);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StoreAssignmentInsert)->Apply(acrossTableSizes)->Unit(benchmark::kMillisecond);
[[maybe_unused]] const bool kInsertTarget =
    addTarget("BM_StoreAssignmentInsert", {"an insert exports n+1 records: 4+4n opens", opensAsExpected});

void BM_ExportAssignments(benchmark::State& state) {
  FilledTable t(state.range(0));
  for (auto _ : state) t.table.exportAssignments();
  setOpenCounters(state, t.files, state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ExportAssignments)->Apply(acrossTableSizes)->Unit(benchmark::kMillisecond);
[[maybe_unused]] const bool kExportTarget =
    addTarget("BM_ExportAssignments", {"an export of n records: 4+4n opens", opensAsExpected});

}  // namespace
}  // namespace quellarn::bench
