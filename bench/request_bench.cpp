// The send of the request fields and the loading of request presets.
#include <benchmark/benchmark.h>

#include "modbus/request_fields.h"
#include "started_form.h"

namespace quellarn::bench {
namespace {

constexpr RequestPreset kPollRequest = {"1", "3", "4", "1", "00", "00", "00"};
constexpr RequestPreset kCardRead = {"1", "3", "2", "2", "0", "0", "0"};
constexpr RequestPreset kCoilOneOn = {"1", "15", "1", "1", "2", "255", "0"};
constexpr RequestPreset kCoilOneOff = {"1", "15", "1", "1", "2", "0", "0"};

// Button8 end to end: the log and displays emptied, nine bytes from the hexadecimal fields, the CRC, the displays,
// one write to the line.
void BM_Button8Click(benchmark::State& state, const RequestPreset* loaded) {
  StartedForm f;
  f.openPort();
  f.form.loadPreset(*loaded);
  for (auto _ : state) {
    f.form.Button8Click(&f.form.sendButton);
    f.port.clear();
  }
}
BENCHMARK_CAPTURE(BM_Button8Click, poll_request, &kPollRequest);
BENCHMARK_CAPTURE(BM_Button8Click, coil_on, &kCoilOneOn);

// Alternates between two presets, so every load fires the change handlers of the fields in which they differ.
void BM_LoadPreset(benchmark::State& state, const RequestPreset* first, const RequestPreset* second) {
  StartedForm f;
  bool useFirst = true;
  for (auto _ : state) {
    f.form.loadPreset(useFirst ? *first : *second);
    useFirst = !useFirst;
  }
}
BENCHMARK_CAPTURE(BM_LoadPreset, same_texts, &kPollRequest, &kPollRequest);
BENCHMARK_CAPTURE(BM_LoadPreset, poll_and_card_read_5_changes, &kPollRequest, &kCardRead);
BENCHMARK_CAPTURE(BM_LoadPreset, coil_on_and_off_1_change, &kCoilOneOn, &kCoilOneOff);

}  // namespace
}  // namespace quellarn::bench
