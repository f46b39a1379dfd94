/*
 * Answers no on POSIX systems, where quellarn reads the command line first.
 */
#include "platform/window_program.h"

namespace quellarn {

bool windowProgramIsQuellarn() { return false; }

}  // namespace quellarn
