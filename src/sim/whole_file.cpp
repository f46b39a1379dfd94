/*
 * Reads and writes whole files through POSIX calls, repeating a call that a signal interrupted and
 * throwing on errors.
 */
#include "sim/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/posix_calls.h"
#include "platform/unique_fd.h"
#include "sim/posix_call.h"

namespace quellarn::sim {

void writeWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  const UniqueFd file(
      retryOnEintr([&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666); }));
  if (!file) throwErrno("cannot write " + path.string());
  // One write may take fewer bytes than offered: if 4 of 10 go out, the next round offers the
  // remaining 6. Empty input skips the loop and leaves the truncated file empty.
  while (!bytes.empty()) {
    const ssize_t written = retryOnEintr([&] { return ::write(file.get(), bytes.data(), bytes.size()); });
    if (written < 0) throwErrno("cannot write " + path.string());
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  const UniqueFd file(retryOnEintr([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }));
  if (!file) {
    if (errno == ENOENT) return std::nullopt;
    throwErrno("cannot read " + path.string());
  }
  std::string content;
  char chunk[4096];
  for (;;) {
    const ssize_t count = retryOnEintr([&] { return ::read(file.get(), chunk, sizeof chunk); });
    if (count < 0) throwErrno("cannot read " + path.string());
    // A count of 0 is the end of the file, so an empty file gives an empty string, not none.
    if (count == 0) return content;
    content.append(chunk, static_cast<std::size_t>(count));
  }
}

}  // namespace quellarn::sim
