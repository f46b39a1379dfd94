#pragma once
// The whole window with its real receiver thread on pseudo-terminal lines, for the tests that follow bytes from the
// line into the window and back out.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cp1250.h"
#include "platform/pty_fixture.h"
#include "support/form_fixture.h"
#include "support/process_cpu_time.h"
#include "support/receive_log_text.h"
#include "support/slave_frame.h"

namespace quellarn::testing {

// Long enough for any machine to deliver a reply; only a fault waits this long.
inline constexpr milliseconds kLinePatience{5000};

// How often the thread of this process with that name has gone to sleep and been woken again so far; nothing when
// there is no such thread.
inline std::optional<long> wakeUpsOfThread(std::string_view name) {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string comm;
    std::getline(std::ifstream(task.path() / "comm"), comm);
    if (comm != name) continue;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      constexpr std::string_view kField = "voluntary_ctxt_switches:";
      if (line.starts_with(kField)) return std::stol(line.substr(kField.size()));
    }
  }
  return std::nullopt;
}

// The window on the deterministic platform with the given ports; its receiver thread is real. The test's thread plays
// the window thread: it applies the receiver's appends when it waits for them, and moves the manual clock.
class LineWindow : public FormPlatform {
 public:
  explicit LineWindow(SerialPorts& ports) { form_.emplace(services(ports)); }

  TForm1& form() { return *form_; }
  // As the program does once its loop has ended.
  void destroy() { form_.reset(); }

  void connect(std::string_view utf8Name) {
    form().operatorWrite(form().portList, cp1250(utf8Name));
    form().operatorClick(form().connectButton);
  }
  void disconnect() { form().operatorClick(form().disconnectButton); }
  std::string status() { return utf8FromCp1250(form().portStatus.Caption()); }

  // Applies what the receiver hands over until `done` holds; false when it does not within the patience.
  template <typename Done>
  bool applyUntil(Done done) {
    const Clock::time_point deadline = Clock::now() + kLinePatience;
    while (!done() && Clock::now() < deadline) platform.applyPosted(milliseconds(50));
    return done();
  }
  // Until the receive log reads `expected`.
  bool logReaches(std::string_view expected) {
    return applyUntil([&] { return form().receiveLog.Text() == expected; });
  }

 private:
  std::optional<TForm1> form_;
};

}  // namespace quellarn::testing
