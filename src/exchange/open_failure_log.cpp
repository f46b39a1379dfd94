/*
 * Prints a failure once per path and step, and again only when its reason changes or the step has
 * succeeded in between. This keeps a file that fails on every attempt from flooding the error
 * stream.
 */
#include "exchange/open_failure_log.h"

namespace quellarn {
namespace {

constexpr std::string_view kWriting = "write";

std::string_view openingFor(FileAccess access) {
  switch (access) {
    case FileAccess::Read:
      return "open for reading";
    case FileAccess::Write:
      return "open for writing";
    case FileAccess::Append:
      return "open for appending";
  }
  return "open for reading";
}

}  // namespace

void OpenFailureLog::report(const std::string& path, std::string_view step, const std::string& reason) {
  // A new pair starts with an empty text, so its first nonempty reason is printed.
  std::string& last = reported_[{path, step}];
  if (last == reason) return;
  last = reason;
  errors_ << path << ": cannot " << step << ": " << reason << std::endl;
}

void OpenFailureLog::failed(const std::string& path, FileAccess access, const std::string& reason) {
  report(path, openingFor(access), reason);
}

// Clears this kind of open only: a successful read does not make a lasting write failure print
// again.
void OpenFailureLog::opened(const std::string& path, FileAccess access) { reported_.erase({path, openingFor(access)}); }

void OpenFailureLog::writeFailed(const std::string& path, const std::string& reason) { report(path, kWriting, reason); }

void OpenFailureLog::written(const std::string& path) { reported_.erase({path, kWriting}); }

}  // namespace quellarn
