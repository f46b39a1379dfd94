#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/posix_calls.h"
#include "platform/regular_file.h"
#include "platform/unique_fd.h"

namespace quellarn {
namespace {

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "not a regular file (directory)";
  if (S_ISFIFO(mode)) return "not a regular file (FIFO)";
  if (S_ISCHR(mode)) return "not a regular file (character device)";
  if (S_ISBLK(mode)) return "not a regular file (block device)";
  if (S_ISSOCK(mode)) return "not a regular file (socket)";
  return "not a regular file";
}

std::string systemText(int error) { return std::generic_category().message(error); }

// The open's own error says little about a planted entry (ELOOP, EISDIR, ENXIO for a FIFO without a reader), so the
// entry itself is named when it is there.
std::string failureOf(const std::string& path, int error, FinalLink link) {
  struct stat entry {};
  const int found = link == FinalLink::Refused ? ::lstat(path.c_str(), &entry) : ::stat(path.c_str(), &entry);
  if (found == 0) {
    if (S_ISLNK(entry.st_mode)) return "is a symbolic link";
    if (!S_ISREG(entry.st_mode)) return kindOf(entry.st_mode);
  }
  return systemText(error);
}

int flagsOf(FileAccess access, FinalLink link) {
  // Without O_TRUNC: "w" empties the file only after fstat has seen a regular file.
  int flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (link == FinalLink::Refused) flags |= O_NOFOLLOW;
  switch (access) {
    case FileAccess::Read:
      return flags | O_RDONLY;
    case FileAccess::Write:
      return flags | O_WRONLY | O_CREAT;
    case FileAccess::Append:
      return flags | O_WRONLY | O_CREAT | O_APPEND;
  }
  return flags | O_RDONLY;
}

RegularFile failed(std::string why) { return RegularFile{nullptr, std::move(why)}; }

}  // namespace

RegularFile openRegularFile(const std::string& path, FileAccess access, FinalLink link) {
  UniqueFd fd(retryOnEintr([&] { return posixCalls().open(path.c_str(), flagsOf(access, link), 0666); }));
  if (!fd) return failed(failureOf(path, errno, link));
  struct stat opened {};
  if (::fstat(fd.get(), &opened) != 0) return failed(systemText(errno));
  if (!S_ISREG(opened.st_mode)) return failed(kindOf(opened.st_mode));
  // O_NONBLOCK only kept the open from waiting; the stream gets the file as an ordinary open would.
  const int status = ::fcntl(fd.get(), F_GETFL);
  if (status < 0 || ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) != 0) return failed(systemText(errno));
  if (access == FileAccess::Write && ::ftruncate(fd.get(), 0) != 0) return failed(systemText(errno));
  FileHandle file(::fdopen(fd.get(), streamModeOf(access)));
  if (!file) return failed(systemText(errno));
  fd.release();
  return RegularFile{std::move(file), {}};
}

}  // namespace quellarn
