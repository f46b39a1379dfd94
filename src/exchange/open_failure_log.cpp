#include "exchange/open_failure_log.h"

namespace quellarn {
namespace {

const char* purposeOf(FileAccess access) {
  switch (access) {
    case FileAccess::Read:
      return "reading";
    case FileAccess::Write:
      return "writing";
    case FileAccess::Append:
      return "appending";
  }
  return "reading";
}

}  // namespace

void OpenFailureLog::failed(const std::string& path, FileAccess access, const std::string& reason) {
  std::string& last = reported_[{path, access}];
  if (last == reason) return;
  last = reason;
  errors_ << path << ": cannot open for " << purposeOf(access) << ": " << reason << std::endl;
}

void OpenFailureLog::opened(const std::string& path, FileAccess access) { reported_.erase({path, access}); }

}  // namespace quellarn
