#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <system_error>

#include "platform/regular_file.h"

namespace quellarn {
namespace {

// The reasons that POSIX gives for the same faults read the same on both systems; the rest are Windows' own texts.
std::string systemText(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return std::generic_category().message(ENOENT);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return std::generic_category().message(EACCES);
    default:
      return std::system_category().message(static_cast<int>(error));
  }
}

std::string kindOf(DWORD fileType) {
  switch (fileType) {
    case FILE_TYPE_CHAR:
      return "not a regular file (character device)";
    case FILE_TYPE_PIPE:
      return "not a regular file (pipe)";
    default:
      return "not a regular file";
  }
}

constexpr const char* kLink = "is a symbolic link";
constexpr const char* kDirectory = "not a regular file (directory)";

// The open's own error says little about a planted entry (a directory is "access denied"), so the entry itself is
// named when it is there.
std::string failureOf(const std::string& path, DWORD error, FinalLink link) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (link == FinalLink::Refused && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return kLink;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return kDirectory;
  }
  return systemText(error);
}

DWORD accessOf(FileAccess access) { return access == FileAccess::Read ? GENERIC_READ : GENERIC_WRITE; }

// "w" empties the file only after it has proved to be regular.
DWORD creationOf(FileAccess access) { return access == FileAccess::Read ? OPEN_EXISTING : OPEN_ALWAYS; }

int runtimeFlagsOf(FileAccess access) {
  switch (access) {
    case FileAccess::Read:
      return _O_RDONLY | _O_BINARY;
    case FileAccess::Write:
      return _O_WRONLY | _O_BINARY;
    case FileAccess::Append:
      return _O_WRONLY | _O_APPEND | _O_BINARY;
  }
  return _O_RDONLY | _O_BINARY;
}

RegularFile failed(std::string why) { return RegularFile{nullptr, std::move(why)}; }

// Why an open handle is no regular file, or nothing when it is one.
std::string irregularity(HANDLE handle, FinalLink link) {
  const DWORD type = ::GetFileType(handle);
  if (type != FILE_TYPE_DISK) return kindOf(type);
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(handle, &information)) return systemText(::GetLastError());
  if (link == FinalLink::Refused && (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return kLink;
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return kDirectory;
  return {};
}

}  // namespace

RegularFile openRegularFile(const std::string& path, FileAccess access, FinalLink link) {
  // Shared as the C runtime shares its files, since the web application reads and writes them meanwhile. A refused
  // link is opened as the link itself (the reparse point), never as what it points to; a directory does not open.
  const DWORD flags = FILE_ATTRIBUTE_NORMAL | (link == FinalLink::Refused ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  const HANDLE handle = ::CreateFileA(path.c_str(), accessOf(access), FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      creationOf(access), flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return failed(failureOf(path, ::GetLastError(), link));
  if (std::string why = irregularity(handle, link); !why.empty()) {
    ::CloseHandle(handle);
    return failed(std::move(why));
  }
  if (access == FileAccess::Write && !::SetEndOfFile(handle)) {
    const DWORD error = ::GetLastError();
    ::CloseHandle(handle);
    return failed(systemText(error));
  }
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), runtimeFlagsOf(access));
  if (fd < 0) {
    ::CloseHandle(handle);
    return failed(std::generic_category().message(errno));
  }
  FileHandle file(::_fdopen(fd, streamModeOf(access)));
  if (!file) {
    const int error = errno;
    ::_close(fd);
    return failed(std::generic_category().message(error));
  }
  return RegularFile{std::move(file), {}};
}

}  // namespace quellarn
