/*
 * Collects bytes from a descriptor and cuts them into lines, keeping an unfinished line until more
 * bytes or the end arrive.
 */
#include "sim/line_reader.h"

#include <unistd.h>

#include "platform/posix_calls.h"
#include "sim/posix_call.h"

namespace quellarn::sim {

void LineReader::readAvailable() {
  char chunk[4096];
  const ssize_t count = retryOnEintr([&] { return ::read(fd_, chunk, sizeof chunk); });
  // Nothing to read yet is not the end; only a count of zero is.
  if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
  if (count < 0) throwErrno("read commands");
  if (count == 0) ended_ = true;
  pending_.append(chunk, static_cast<std::size_t>(count > 0 ? count : 0));
}

std::optional<std::string> LineReader::nextLine() {
  const std::size_t end = pending_.find('\n');
  if (end == std::string::npos && (!ended_ || pending_.empty())) return std::nullopt;
  std::string line = pending_.substr(0, end);
  // npos + 1 would wrap to 0 and erase nothing, so a last line without LF needs its own case.
  pending_.erase(0, end == std::string::npos ? std::string::npos : end + 1);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace quellarn::sim
