#pragma once

namespace quellarn::testing {

// Whether a directory whose write permission is taken away keeps this process from creating files in it: not for
// root on POSIX, and never on Windows, where a directory's read-only attribute does not guard its contents.
bool readOnlyDirectoryKeepsFilesOut();

}  // namespace quellarn::testing
