#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quellarn {

// Which device path stands for COMn. Paths come from the settings file; a number without one is the n-th
// built-in serial port: /dev/ttyS<n-1> on Linux, \\.\COMn on Windows.
class PortMap {
 public:
  PortMap() = default;
  explicit PortMap(std::map<int, std::string> pathsByNumber);

  // `number` is the text after "COM": decimal digits only, no sign, blank or leading zero, at least 1.
  // Any other text names no port, so a typed name never turns into a path of its own.
  std::optional<std::string> pathOf(std::string_view number) const;

 private:
  std::map<int, std::string> pathsByNumber_;
};

}  // namespace quellarn
