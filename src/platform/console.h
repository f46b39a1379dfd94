#pragma once

namespace quellarn {

// Lets what the program writes to standard output and standard error reach the console it was started from. Windows
// gives a window program none of its own, so its echo and its diagnostics would otherwise go nowhere when it is
// started from a command prompt; streams already led elsewhere stay as they are. Elsewhere: nothing.
void useStartingConsole();

}  // namespace quellarn
