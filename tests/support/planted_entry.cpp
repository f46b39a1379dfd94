#include "support/planted_entry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "support/file_bytes.h"

namespace quellarn::testing {

namespace fs = std::filesystem;

OutsideDirectory::OutsideDirectory() { writeBytes(victim(), kVictimBytes); }

::testing::AssertionResult OutsideDirectory::untouched() const {
  if (dir_.fileNames() != std::vector<std::string>{"victim"}) {
    auto failure = ::testing::AssertionFailure() << "the outside directory holds";
    for (const std::string& name : dir_.fileNames()) failure << " " << name;
    return failure;
  }
  if (const std::string bytes = readBytes(victim()); bytes != kVictimBytes) {
    return ::testing::AssertionFailure() << "the victim now holds \"" << bytes << "\"";
  }
  return ::testing::AssertionSuccess();
}

std::string_view nameOf(Planted kind) {
  for (const PlantedEntry& entry : kPlantedEntries) {
    if (entry.kind == kind) return entry.name;
  }
  return "?";
}

bool plant(Planted kind, const fs::path& path, const OutsideDirectory& outside) {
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
      return ::mkfifo(path.c_str(), 0666) == 0;
    case Planted::Directory:
      return fs::create_directory(path);
    case Planted::Device:
      return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 5)) == 0;
  }
  return false;
}

}  // namespace quellarn::testing
