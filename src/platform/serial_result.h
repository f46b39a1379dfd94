#pragma once
#include <utility>
#include <variant>

#include "platform/serial_error.h"

namespace quellarn {

// A value, or why it could not be had.
template <typename T>
class SerialResult {
 public:
  SerialResult(T value) : outcome_(std::move(value)) {}
  SerialResult(SerialFailure failure) : outcome_(std::move(failure)) {}
  SerialResult(SerialError error) : outcome_(SerialFailure(error)) {}

  bool ok() const { return std::holds_alternative<T>(outcome_); }
  explicit operator bool() const { return ok(); }
  // Only when ok().
  T& value() { return std::get<T>(outcome_); }
  // Only when !ok().
  const SerialFailure& failure() const { return std::get<SerialFailure>(outcome_); }
  SerialError error() const { return failure().error; }

 private:
  std::variant<T, SerialFailure> outcome_;
};

// Whether something could be done, or why not.
using SerialCheck = SerialResult<std::monostate>;

}  // namespace quellarn
