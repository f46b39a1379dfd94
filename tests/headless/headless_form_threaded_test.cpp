// The window's model on the window-less loop with all its threads: the receiver on a pseudo-terminal, the poll-request
// thread started by a send, and a close requested from outside, as a signal does.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "headless/operator_connect.h"
#include "platform/headless_event_loop.h"
#include "platform/loop_wait.h"
#include "serial/pty_ports.h"
#include "support/file_bytes.h"
#include "support/hang_guard.h"
#include "support/manual_wall_clock.h"
#include "support/temp_dir.h"
#include "window/program_form.h"

namespace quellarn {
namespace {

using namespace std::chrono_literals;
using SystemClock = std::chrono::steady_clock;

constexpr const char* kAssignmentFiles[] = {"rozSQLpracovnik.txt", "rozSQLkobka.txt", "rozSQLlinka.txt"};

TEST(HeadlessForm, RunsItsThreadsThroughTheLoopAndEndsOnACloseRequestWithinASecond) {
  const testing::HangGuard guard("the window-less form", 30);
  testing::TempDir site;
  for (const char* name : kAssignmentFiles) testing::writeBytes(site.path() / name, "7");
  testing::PtyPorts ports;
  const std::unique_ptr<LoopWait> wait = systemLoopWait();
  std::ostringstream errors;
  std::ostringstream echo;
  HeadlessEventLoop loop(*wait, errors, "box: ");
  SteadyClock clock;
  ManualWallClock wallClock{{14, 5, 9}, {20, 4, 2012}};
  std::optional<ProgramForm> program;
  program.emplace(FormServices{.loop = loop,
                               .clock = clock,
                               .wallClock = wallClock,
                               .echo = echo,
                               .exchangeDir = site.dir(),
                               .ports = ports.ports(),
                               .diagnostics = errors});
  TForm1& form = program->form();
  loop.setCloseHandler([&] { program->close(); });
  connectAsOperator(form, {.port = 1});
  ASSERT_TRUE(form.port().isOpen()) << errors.str();

  // From outside, as the line and a signal do: bytes arrive, a send starts the poll-request thread, and the close.
  std::string logged;
  std::optional<SystemClock::time_point> closeAsked;
  std::thread outside([&] {
    const testing::Bytes reply{0x01, 0x03};
    ports.com(1).send(reply);
    const auto deadline = SystemClock::now() + 5s;
    while (logged != "01 03 " && SystemClock::now() < deadline) {
      EXPECT_TRUE(loop.postAndWait([&] { logged = form.receiveLog.Text(); }));
      std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(loop.postAndWait([&] { form.dispatch().run([&] { form.sendButton.Click(); }); }));
    EXPECT_EQ(ports.com(1).receive(11).size(), 11u) << "the send reached the line";
    closeAsked = SystemClock::now();
    loop.requestClose();
  });
  loop.run();
  outside.join();
  program.reset();
  ASSERT_TRUE(closeAsked);
  EXPECT_LT(SystemClock::now() - *closeAsked, 1s);
  EXPECT_EQ(logged, "01 03 ");
  for (const char* name : kAssignmentFiles) EXPECT_EQ(testing::readBytes(site.path() / name), "7") << name;
}

}  // namespace
}  // namespace quellarn
