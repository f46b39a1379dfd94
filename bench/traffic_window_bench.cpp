// The traffic monitor's window catching up with its full table: the rows of one paced refresh at 100 rows a second
// (20 rows, as many dropped), shown and painted. Qt on its offscreen platform, without a display.
#include <benchmark/benchmark.h>

#include "gui/traffic_window.h"
#include "monitor_records.h"
#include "offscreen_qt.h"
#include "targets.h"

namespace quellarn::bench {
namespace {

constexpr int kRowsPerRefresh = 20;

void BM_TrafficWindowCatchUp(benchmark::State& state) {
  offscreenApplication();
  const FrameRecord record = recordOf(RowKind::CoilRequest);
  MonitorRows rows;
  for (std::size_t i = 0; i < MonitorRows::kDefaultCapacity; ++i) rows.frame(record);
  TrafficWindow window(rows, std::chrono::milliseconds(0));
  window.show();
  showAndPaint();
  for (auto _ : state) {
    for (int i = 0; i < kRowsPerRefresh; ++i) rows.frame(record);
    showAndPaint();
  }
}
BENCHMARK(BM_TrafficWindowCatchUp);

// Five a second must leave the program well under its 4 % of a core at 100 rows a second.
[[maybe_unused]] const bool kTrafficWindowCatchUpTarget =
    addTarget("BM_TrafficWindowCatchUp", {"a catch-up under 2 ms", fasterThan(2e-3)});

}  // namespace
}  // namespace quellarn::bench
