#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace quellarn {

// The pieces one received byte adds to the receive log, in order, each its own append: at least two decimal digits,
// then a blank. A byte below 10 comes as its leading zero and its digit apart, so it takes three appends, others two.
// The recognizer reads the log after every single piece, so the split is as much a part of the format as the text.
std::vector<std::string> receiveLogPieces(std::uint8_t byte);

}  // namespace quellarn
