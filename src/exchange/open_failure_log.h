#pragma once
#include <map>
#include <ostream>
#include <string>
#include <utility>

#include "platform/regular_file.h"

namespace quellarn {

// Names on the error stream the exchange file that did not open and why, which the operator's message box does not:
// "<path>: cannot open for reading: <reason>". A file that fails the same way on every poll is named once, and again
// only after it has opened in between or fails for another reason.
class OpenFailureLog {
 public:
  explicit OpenFailureLog(std::ostream& errors) : errors_(errors) {}

  void failed(const std::string& path, FileAccess access, const std::string& reason);
  void opened(const std::string& path, FileAccess access);

 private:
  std::ostream& errors_;
  std::map<std::pair<std::string, FileAccess>, std::string> reported_;
};

}  // namespace quellarn
