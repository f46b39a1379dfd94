/*
 * Compares the effective user id with 0, which is root's.
 */
#include <unistd.h>

#include "support/read_only_directory.h"

namespace quellarn::testing {

bool readOnlyDirectoryKeepsFilesOut() { return ::geteuid() != 0; }

}  // namespace quellarn::testing
