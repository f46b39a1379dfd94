/*
 * Refuses service mode: the program is never called and the caller gets 2.
 */
#include "platform/system_service.h"

namespace quellarn {

int runAsSystemService(const ServiceProgram&, std::ostream& errors) {
  errors << "quellarn: --service is for Windows' service manager; a systemd unit runs quellarn --headless\n";
  return 2;
}

}  // namespace quellarn
