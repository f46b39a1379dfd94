#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

namespace quellarn::testing {

// A directory beyond the shared one, holding a file that must never change and a name that must never appear.
class OutsideDirectory {
 public:
  // The file's last line begins with the 7 characters a code field would take from it.
  static constexpr std::string_view kVictimBytes = "first secret\r\nsecret of the last line";

  OutsideDirectory();
  std::filesystem::path victim() const { return dir_.path() / "victim"; }
  std::filesystem::path missing() const { return dir_.path() / "missing"; }
  // The directory holds the victim alone, byte for byte as it was.
  ::testing::AssertionResult untouched() const;

 private:
  TempDir dir_;
};

// What a neighbour with write access to a shared directory can leave under a file's name.
enum class Planted {
  LinkToAFileOutside,
  LinkToAMissingFileOutside,
  LinkToDevZero,
  Fifo,
  Directory,
  Device,  // a character device node, the one /dev/zero is
};

struct PlantedEntry {
  Planted kind;
  const char* name;
};

inline const PlantedEntry kPlantedEntries[] = {
    {Planted::LinkToAFileOutside, "LinkToAFileOutside"},
    {Planted::LinkToAMissingFileOutside, "LinkToAMissingFileOutside"},
    {Planted::LinkToDevZero, "LinkToDevZero"},
    {Planted::Fifo, "Fifo"},
    {Planted::Directory, "Directory"},
    {Planted::Device, "Device"},
};

inline void PrintTo(const PlantedEntry& entry, std::ostream* out) { *out << entry.name; }

std::string_view nameOf(Planted kind);

// Puts the entry at `path`, replacing whatever is there. False when this machine does not let the test make it: a
// device node needs the right to create one, and Windows has no FIFO or device node at all.
bool plant(Planted kind, const std::filesystem::path& path, const OutsideDirectory& outside);

}  // namespace quellarn::testing
