/*
 * Fills a directory with one known file and later tells whether its names or that file's bytes
 * have changed.
 */
#include "support/planted_entry.h"

#include <gtest/gtest.h>

#include "support/file_bytes.h"

namespace quellarn::testing {

namespace fs = std::filesystem;

OutsideDirectory::OutsideDirectory() { writeBytes(victim(), kVictimBytes); }

::testing::AssertionResult OutsideDirectory::untouched() const {
  // Names come first, so a victim that has vanished is reported here and readBytes() is not asked
  // for it.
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
  // Reached only by a kind that has no row in kPlantedEntries.
  return "?";
}

}  // namespace quellarn::testing
