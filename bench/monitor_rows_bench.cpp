// The monitor's table full at its 10 000 rows: one row taken in, the oldest dropped for it, and the heap the rows
// hold, for rows of one byte and for the card road's longest requests.
#include <malloc.h>

#include <benchmark/benchmark.h>

#include <memory>

#include "monitor_records.h"
#include "traffic/monitor_rows.h"

namespace quellarn::bench {
namespace {

void BM_MonitorRowsFull(benchmark::State& state, RowKind kind) {
  const FrameRecord record = recordOf(kind);
  const std::size_t heapBefore = mallinfo2().uordblks;
  auto rows = std::make_unique<MonitorRows>();
  for (std::size_t i = 0; i < MonitorRows::kDefaultCapacity; ++i) rows->frame(record);
  const std::size_t heap = mallinfo2().uordblks - heapBefore;
  for (auto _ : state) rows->frame(record);
  state.counters["heap MB"] = static_cast<double>(heap) / 1e6;
}
BENCHMARK_CAPTURE(BM_MonitorRowsFull, one_byte, RowKind::OneByte);
BENCHMARK_CAPTURE(BM_MonitorRowsFull, coil_request, RowKind::CoilRequest);

}  // namespace
}  // namespace quellarn::bench
