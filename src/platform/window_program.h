#pragma once

namespace quellarn {

// Whether the window program is quellarn itself and answers its whole command line: on Windows, where no launcher
// runs it in its own place (and there is no unattended mode yet). Elsewhere quellarn reads the command line first.
bool windowProgramIsQuellarn();

}  // namespace quellarn
