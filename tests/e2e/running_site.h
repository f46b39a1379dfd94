#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gui/message_box_closer.h"
#include "gui/qt_event_loop.h"
#include "platform/clock.h"
#include "platform/system_serial_ports.h"
#include "platform/wall_clock.h"
#include "sim/running_simulator.h"
#include "sim_answers.h"
#include "support/temp_dir.h"
#include "window/main_window.h"

namespace quellarn::e2e {

// How long the master needs from a card at the reader to its coil: poll, card read and command are sent at three
// ticks of the send timer, 5 s apart, and the poller may first have to come back from a command still being repeated.
inline constexpr std::chrono::seconds kCardRoadTime{40};
// From a file the web application writes to the master's answer on the wire: one file poll and one tick.
inline constexpr std::chrono::seconds kFilePollTime{20};

// The whole site on real time: quellarn-sim --headless on a pseudo-terminal and an exchange directory of its own, and
// the window's core on the Qt loop with its real timers, started as the program starts and connected to COM1, which
// is mapped to the simulator's device.
class RunningSite {
 public:
  explicit RunningSite(const std::vector<std::string>& simOptions = {});
  ~RunningSite();
  RunningSite(const RunningSite&) = delete;
  RunningSite& operator=(const RunningSite&) = delete;

  TForm1& form() { return *form_; }
  // An operator's click: one event of the window thread.
  void click(TButton& button);

  // One command to the simulator; the lines of its answer, the "ok ..." line last. A refusal fails the test.
  std::vector<std::string> sim(const std::string& command);
  std::set<int> coilsOn();
  SiteExport exported();
  // Every frame in the simulator's log, oldest first.
  std::vector<Frame> frames();

  // Runs the window thread's loop until `condition` holds, checking it about once a second; false when `limit`
  // passed first.
  bool runUntil(const std::function<bool()>& condition, std::chrono::seconds limit);
  void runFor(std::chrono::milliseconds time);

 private:
  quellarn::testing::TempDir scratch_;
  sim::testing::RunningSimulator simulator_;
  SystemSerialPorts ports_;
  QtEventLoop loop_;
  SteadyClock clock_;
  LocalWallClock wallClock_;
  std::ostringstream echo_;
  MessageBoxCloser boxes_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace quellarn::e2e
