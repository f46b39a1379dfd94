/*
 * Builds the form over a windowless event loop, real clocks and serial ports, connects it through
 * the operator's own controls, then runs the loop until it ends. Objects are declared after those
 * they refer to, so they are destroyed before them.
 */
#include "headless/headless_program.h"

#include <iostream>
#include <memory>
#include <string>

#include "headless/operator_connect.h"
#include "platform/close_on_end_request.h"
#include "platform/headless_event_loop.h"
#include "platform/loop_wait.h"
#include "platform/port_map.h"
#include "platform/system_serial_ports.h"
#include "platform/wall_clock.h"
#include "window/monitoring_files.h"
#include "window/program_form.h"

namespace quellarn {

int runHeadless(const Settings& settings, std::ostream& errors) {
  const std::unique_ptr<LoopWait> wait = systemLoopWait();
  HeadlessEventLoop loop(*wait, errors, "quellarn: message box: ");
  const CloseOnEndRequest endRequests(loop);
  SteadyClock clock;
  LocalWallClock wallClock;
  SystemSerialPorts ports{PortMap{settings.ports}};
  const FormServices services{.loop = loop,
                              .clock = clock,
                              .wallClock = wallClock,
                              .echo = std::cout,
                              .exchangeDir = settings.exchangeDir,
                              .ports = ports,
                              .cardTable = settings.cardTable,
                              .diagnostics = errors};
  ProgramForm program(services);
  // Before the connect, so that the log begins with the port's opening.
  const MonitoringFiles files(program.form(), services, settings.log);
  // Set only here because the handler holds a reference to the form, which must exist first.
  loop.setCloseHandler([&program] { program.close(); });

  connectAsOperator(program.form(), settings.line);
  // The connect returns no result, so the port itself is asked; without one the loop never runs.
  if (!program.form().port().isOpen()) {
    errors << "quellarn: --headless: no port open: ending\n";
    return 1;
  }
  // Reached only with an open port, and before the loop starts.
  startEventsAsOperator(program.form());
  loop.run();
  return 0;
}

}  // namespace quellarn
