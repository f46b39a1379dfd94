#pragma once
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "platform/regular_file.h"

namespace quellarn {

// Names on the error stream the exchange file that did not open and why, which the operator's message box does not:
// "<path>: cannot open for reading: <reason>"; and the file that opened but did not take all its bytes, of which the
// operator is not told at all: "<path>: cannot write: <reason>". A file that fails the same way on every poll is named
// once, and again only after that step has worked in between or fails for another reason.
class OpenFailureLog {
 public:
  explicit OpenFailureLog(std::ostream& errors) : errors_(errors) {}

  void failed(const std::string& path, FileAccess access, const std::string& reason);
  void opened(const std::string& path, FileAccess access);
  void writeFailed(const std::string& path, const std::string& reason);
  void written(const std::string& path);

 private:
  void report(const std::string& path, std::string_view step, const std::string& reason);

  std::ostream& errors_;
  // The last reason named, by file and step.
  std::map<std::pair<std::string, std::string_view>, std::string> reported_;
};

}  // namespace quellarn
