// Ending the program while the slave is still talking: bytes keep arriving over a pseudo-terminal, the receiver is
// busy with them and the poller is held by a pause. Quitting or closing the window must still end at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>

#include "serial/pty_ports.h"
#include "support/manual_form.h"

namespace quellarn {
namespace {

using namespace quellarn::testing;
using std::chrono::milliseconds;

constexpr milliseconds kPatience(5000);

// Plays the slave that does not stop: a byte every two milliseconds, faster than the receiver takes them.
class Chatter {
 public:
  explicit Chatter(PseudoTerminal& line)
      : thread_([this, &line] {
          while (!stop_) {
            line.send(Bytes{0x07});
            std::this_thread::sleep_for(milliseconds(2));
          }
        }) {}
  ~Chatter() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class ShutdownUnderTraffic;

struct PollerHold {
  const char* name;
  // Leaves the poller paused with the line streaming.
  std::function<void(ShutdownUnderTraffic&)> reach;
};

struct WayOut {
  const char* name;
  std::function<void(TForm1&)> take;
};

class ShutdownUnderTraffic : public ::testing::TestWithParam<std::tuple<PollerHold, WayOut>> {
 public:
  ShutdownUnderTraffic() {
    window->quietSite();
    form().dispatch().run([this] { form().FormCreate(&form()); });
    form().operatorWrite(form().portList, "COM1");
    form().operatorClick(form().connectButton);
  }

  TForm1& form() { return window->form; }
  ManualPlatform& platform() { return window->platform; }
  void startChatter() { chatter = std::make_unique<Chatter>(ports.com(1)); }
  // Applies the receiver's appends for a while, as the window thread would between other events.
  void applyAppendsFor(milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    int applied = 0;
    while (std::chrono::steady_clock::now() < end) applied += platform().applyPosted(milliseconds(20));
    EXPECT_GT(applied, 0) << "no byte arrived";
  }

  PtyPorts ports;
  std::unique_ptr<ManualForm> window = std::make_unique<ManualForm>(ports.ports());
  std::unique_ptr<Chatter> chatter;
};

void PrintTo(const std::tuple<PollerHold, WayOut>& c, std::ostream* out) {
  *out << std::get<0>(c).name << std::get<1>(c).name;
}

const PollerHold kHolds[] = {
    // Created paused and never sent to.
    {"PausedSinceStart",
     [](ShutdownUnderTraffic& test) {
       test.startChatter();
       test.applyAppendsFor(milliseconds(200));
     }},
    // A send released it, then a command came and holds it until the next send.
    {"PausedByACommand",
     [](ShutdownUnderTraffic& test) {
       test.form().sendButton.Click();
       test.platform().advance(milliseconds(2500));
       test.form().commands().loadAlarmOn();
       test.startChatter();
       test.applyAppendsFor(milliseconds(200));
     }},
    // Its load waits for the window thread, which is busy with the receiver's bytes and a command came meanwhile.
    {"LoadWaitingForTheWindowThread",
     [](ShutdownUnderTraffic& test) {
       test.form().sendButton.Click();
       test.platform().settle();  // the poller has begun its wait before the load
       test.platform().jump(milliseconds(2000));
       ASSERT_TRUE(test.platform().waitForPosted(kPatience));
       test.form().commands().loadAlarmOn();
       test.startChatter();
       std::this_thread::sleep_for(milliseconds(200));
     }},
};

const WayOut kWaysOut[] = {
    {"ClosingTheWindow", [](TForm1& form) { form.dispatch().run([&] { form.FormClose(&form); }); }},
    {"QuitButton", [](TForm1& form) { form.operatorClick(form.quitButton); }},
};

TEST_P(ShutdownUnderTraffic, EndsWithinASecond) {
  const auto& [hold, wayOut] = GetParam();
  hold.reach(*this);
  ASSERT_GT(form().pollPauseCount(), 0);

  const auto start = std::chrono::steady_clock::now();
  wayOut.take(form());
  window.reset();
  EXPECT_LT(elapsedSince(start), milliseconds(1000));
}

INSTANTIATE_TEST_SUITE_P(States, ShutdownUnderTraffic,
                         ::testing::Combine(::testing::ValuesIn(kHolds), ::testing::ValuesIn(kWaysOut)),
                         [](const ::testing::TestParamInfo<std::tuple<PollerHold, WayOut>>& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace quellarn
