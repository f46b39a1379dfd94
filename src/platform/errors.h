#pragma once
#include <stdexcept>
#include <string>

namespace quellarn {

// The platform's conversion failure: leaves the handler that converts, and the window shows its message.
// The message is code page 1250 text.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace quellarn
