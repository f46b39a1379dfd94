#pragma once
#include <ostream>

#include "platform/settings.h"

namespace quellarn {

// quellarn --headless: the window's model and loop with no window, connected at start to the settings' port, its
// events started as "Události - Start" starts them. Message boxes and what the window leaves out go to `errors`; the
// exchange files' lines are echoed to standard output. Ends on the system's requests to end it (SIGTERM, SIGINT; on
// Windows the console's and the service manager's) the way the window's close box ends the program, with 0; with 1
// when the port did not open at start, so that a service manager starts it again later.
int runHeadless(const Settings& settings, std::ostream& errors);

}  // namespace quellarn
