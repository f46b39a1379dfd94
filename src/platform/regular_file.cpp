/*
 * Picks the binary stream mode by access; a value outside the enum gives "rb".
 */
#include "platform/regular_file.h"

namespace quellarn {

const char* streamModeOf(FileAccess access) {
  switch (access) {
    case FileAccess::Read:
      return "rb";
    case FileAccess::Write:
      return "wb";
    case FileAccess::Append:
      return "ab";
  }
  return "rb";
}

}  // namespace quellarn
