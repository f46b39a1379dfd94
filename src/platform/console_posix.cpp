#include "platform/console.h"

namespace quellarn {

// A POSIX program keeps the terminal it was started from.
void useStartingConsole() {}

}  // namespace quellarn
