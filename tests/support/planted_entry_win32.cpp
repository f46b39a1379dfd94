#include <windows.h>

#include "support/planted_entry.h"

namespace quellarn::testing {

namespace fs = std::filesystem;

// Windows has no FIFO or device node to leave in a directory, and no /dev/zero to link to; a symbolic link needs a
// right that not every account has, and Wine makes none that Windows programs see as a link.
bool plant(Planted kind, const fs::path& path, const OutsideDirectory& outside) {
  fs::remove_all(path);
  // Wine makes a POSIX link that Windows programs see through, not a reparse point; that is no planted link.
  const auto link = [&path](const fs::path& target) {
    if (::CreateSymbolicLinkA(path.string().c_str(), target.string().c_str(), 0) == 0) return false;
    WIN32_FIND_DATAA entry{};
    const HANDLE found = ::FindFirstFileA(path.string().c_str(), &entry);
    if (found != INVALID_HANDLE_VALUE) ::FindClose(found);
    if (found != INVALID_HANDLE_VALUE && (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return true;
    std::error_code ignored;
    fs::remove(path, ignored);
    return false;
  };
  switch (kind) {
    case Planted::LinkToAFileOutside:
      return link(outside.victim());
    case Planted::LinkToAMissingFileOutside:
      return link(outside.missing());
    case Planted::Directory:
      return fs::create_directory(path);
    case Planted::LinkToDevZero:
    case Planted::Fifo:
    case Planted::Device:
      return false;
  }
  return false;
}

}  // namespace quellarn::testing
