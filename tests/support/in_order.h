#pragma once
#include <algorithm>
#include <string>
#include <vector>

namespace quellarn::testing {

// Whether `wanted` stand in `all` in this order, with anything between them.
inline bool inOrder(const std::vector<std::string>& all, const std::vector<std::string>& wanted) {
  auto at = all.begin();
  for (const std::string& text : wanted) {
    at = std::find(at, all.end(), text);
    if (at == all.end()) return false;
    ++at;
  }
  return true;
}

}  // namespace quellarn::testing
