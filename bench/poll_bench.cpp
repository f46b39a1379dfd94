// One file poll (Button11, also Timer2's handler): eight exchange files opened, read, echoed and closed.
#include <benchmark/benchmark.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "started_form.h"
#include "targets.h"

namespace quellarn::bench {
namespace {

void put(const StartedForm& f, std::string_view name, std::string_view bytes) {
  std::ofstream out(f.exchangeDir.path() / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The steady state of a site: worker 100 at cubicle 1, line 1, already recorded, no end of work; `alarm` is what
// poplach.txt holds ("2": nothing to do, "1": the alarm-on command loaded at every poll).
void BM_Button11Click(benchmark::State& state, std::string_view alarm) {
  StartedForm f;
  put(f, "rozSQLpracovnik.txt", "100");
  put(f, "rozSQLkobka.txt", "1");
  put(f, "rozSQLlinka.txt", "1");
  for (std::string_view name : {"ukonceni.txt", "ukoncenit.txt", "ukoncenik.txt", "ukoncenil.txt"}) put(f, name, "0");
  put(f, "poplach.txt", alarm);
  // The first poll records the worker, the second runs the end of work for "0"; from then on every poll is alike.
  for (int i = 0; i < 3; ++i) f.form.Button11Click(&f.form.filePollButton);
  if (!f.platform.shownMessages().empty()) throw std::runtime_error("a poll could not open an exchange file");
  for (auto _ : state) {
    f.form.Button11Click(&f.form.filePollButton);
    f.echo.str({});
  }
}
BENCHMARK_CAPTURE(BM_Button11Click, quiet, std::string_view("2"))->UseRealTime();
BENCHMARK_CAPTURE(BM_Button11Click, alarm_on, std::string_view("1"))->UseRealTime();

[[maybe_unused]] const bool kPollTarget =
    addTarget("BM_Button11Click", {"a poll of the 8 files under 1 ms", fasterThan(1e-3)});

}  // namespace
}  // namespace quellarn::bench
