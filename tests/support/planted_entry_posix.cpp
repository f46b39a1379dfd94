/*
 * Clears the path, then makes one kind of entry there with the matching filesystem or system call.
 */
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "support/planted_entry.h"

namespace quellarn::testing {

namespace fs = std::filesystem;

bool plant(Planted kind, const fs::path& path, const OutsideDirectory& outside) {
  // Links, FIFOs and device nodes cannot be made over an existing name. A symbolic link is removed
  // itself, not its target.
  fs::remove_all(path);
  switch (kind) {
    case Planted::LinkToAFileOutside:
      fs::create_symlink(outside.victim(), path);
      return true;
    case Planted::LinkToAMissingFileOutside:
      fs::create_symlink(outside.missing(), path);
      return true;
    case Planted::LinkToDevZero:
      fs::create_symlink("/dev/zero", path);
      return true;
    case Planted::Fifo:
      // Failure here returns false, while a link that cannot be made throws.
      return ::mkfifo(path.c_str(), 0666) == 0;
    case Planted::Directory:
      return fs::create_directory(path);
    case Planted::Device:
      return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 5)) == 0;
  }
  return false;
}

}  // namespace quellarn::testing
