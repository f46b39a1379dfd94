// The receive log on the screen: one repaint after a byte has arrived, at a short log and at a long one that nothing
// empties. Qt on its offscreen platform, without a display.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "gui/memo_view.h"
#include "offscreen_qt.h"
#include "receive_log_of_length.h"
#include "serial/receive_log.h"
#include "started_form.h"
#include "targets.h"

namespace quellarn::bench {
namespace {

// A byte's pieces appended to the log, then its repaint: the view's spacing between repaints is set to 0, so that
// each byte is shown and painted on its own, as each repaint does five times a second.
void BM_ReceiveLogRepaint(benchmark::State& state) {
  offscreenApplication();
  StartedForm f;
  const auto length = static_cast<std::size_t>(state.range(0));
  const std::string log = receiveLogOfLength(length);
  MemoView view(f.form, f.form.receiveLog, nullptr, std::chrono::milliseconds(0));
  view.resize(345, 81);
  view.show();
  f.form.receiveLog.setText(log);
  showAndPaint();
  const std::vector<std::string> pieces = receiveLogPieces(7);
  for (auto _ : state) {
    for (const std::string& piece : pieces) f.form.receiveLog.append(piece);
    showAndPaint();
    if (f.form.receiveLog.Text().size() > length + kLogGrowthBeforeReset) {
      state.PauseTiming();
      f.form.receiveLog.setText(log);
      showAndPaint();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_ReceiveLogRepaint)->Arg(1'000)->Arg(1'000'000);

[[maybe_unused]] const bool kReceiveLogRepaintTarget =
    addTarget("BM_ReceiveLogRepaint", {"a repaint under 2 ms at any length of the log", fasterThan(2e-3)});

}  // namespace
}  // namespace quellarn::bench
