#pragma once
#include <cstddef>
#include <string>

namespace quellarn::bench {

// A log grows by this much before a benchmark that appends to it puts it back to its length.
inline constexpr std::size_t kLogGrowthBeforeReset = 64 * 1024;

// A receive log of `length` characters (bytes of 12 on one line, which start no card read), with room to grow.
inline std::string receiveLogOfLength(std::size_t length) {
  std::string log;
  log.reserve(length + kLogGrowthBeforeReset + 16);
  while (log.size() < length) log += "12 ";
  return log;
}

}  // namespace quellarn::bench
