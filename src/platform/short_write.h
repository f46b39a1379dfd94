#pragma once
#include <chrono>
#include <cstddef>
#include <ostream>
#include <string_view>

namespace quellarn {

// One line on `out` for a write that gave up part of its block: how much the line took within `limit`, or, when
// `error` says why, how much went out before it.
void reportShortWrite(std::ostream& out, std::string_view device, std::size_t written, std::size_t blockSize,
                      std::chrono::milliseconds limit, std::string_view error);

}  // namespace quellarn
