#pragma once
#include <utility>
#include <variant>

#include "platform/serial_error.h"

namespace quellarn {

// A value, or the reason it could not be had.
template <typename T>
class SerialResult {
 public:
  SerialResult(T value) : outcome_(std::move(value)) {}
  SerialResult(SerialError error) : outcome_(error) {}

  bool ok() const { return std::holds_alternative<T>(outcome_); }
  // Only when ok().
  T& value() { return std::get<T>(outcome_); }
  // Only when !ok().
  SerialError error() const { return std::get<SerialError>(outcome_); }

 private:
  std::variant<T, SerialError> outcome_;
};

}  // namespace quellarn
