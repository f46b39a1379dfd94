#pragma once
// The window on a line with its traffic recorded, for the tests that follow frames from the line into the monitor.
#include <cstddef>

#include "serial/line_window.h"
#include "support/traffic_recorder.h"

namespace quellarn::testing {

// The window on `ports`, its traffic recorded from its start. Connected to COM1 by the test once it has set up what
// has to see the connect.
class RecordedLine {
 public:
  explicit RecordedLine(SerialPorts& ports) : site(ports) { form().traffic().subscribe(recorder); }
  RecordedLine(const RecordedLine&) = delete;
  RecordedLine& operator=(const RecordedLine&) = delete;
  ~RecordedLine() { form().traffic().unsubscribe(recorder); }

  TForm1& form() { return site.form(); }
  // As the start-up leaves them: the card latch open, the poll request in the fields; then connected to COM1.
  void connectPolling() {
    form().Edit16.setText("0");
    form().loadPreset({"1", "3", "4", "1", "00", "00", "00"});
    site.connect("COM1");
  }
  bool framesReach(std::size_t count) {
    return site.applyUntil([&] { return recorder.frames.size() >= count; });
  }

  LineWindow site;
  TrafficRecorder recorder;
};

}  // namespace quellarn::testing
