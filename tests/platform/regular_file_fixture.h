/*
 * Gives the tests a temporary directory and a second one outside it, with helpers that build
 * paths, name an access for a trace and read a stream to its end.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/regular_file.h"
#include "support/planted_entry.h"
#include "support/temp_dir.h"

namespace quellarn::testing {

inline const char* nameOf(FileAccess access) {
  switch (access) {
    case FileAccess::Read:
      return "read";
    case FileAccess::Write:
      return "write";
    case FileAccess::Append:
      return "append";
  }
  return "?";
}

inline std::string readAll(std::FILE* file) {
  std::string bytes;
  // The int keeps EOF apart from the byte 0xFF.
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) bytes += static_cast<char>(c);
  return bytes;
}

class RegularFileTest : public ::testing::Test {
 protected:
  std::string pathOf(std::string_view name) const { return (dir.path() / name).string(); }
  TempDir dir;
  OutsideDirectory outside;
};

}  // namespace quellarn::testing
