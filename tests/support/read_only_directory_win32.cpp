/*
 * A constant no, so tests can ask without platform conditions.
 */
#include "support/read_only_directory.h"

namespace quellarn::testing {

bool readOnlyDirectoryKeepsFilesOut() { return false; }

}  // namespace quellarn::testing
