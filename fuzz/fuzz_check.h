#pragma once
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace quellarn::fuzz {

// A broken invariant is a finding like a crash: libFuzzer keeps the input that led here.
inline void require(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace quellarn::fuzz
