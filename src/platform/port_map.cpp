/*
 * Turns the text after "COM" into a device path. The text is parsed strictly first, then the
 * configured paths are searched, and the built-in name is the fallback.
 */
#include "platform/port_map.h"

#include <charconv>
#include <utility>

namespace quellarn {
namespace {

#ifdef _WIN32
std::string builtInPortPath(int port) { return "\\\\.\\COM" + std::to_string(port); }
#else
// The device names count from 0, so port 1 is /dev/ttyS0.
std::string builtInPortPath(int port) { return "/dev/ttyS" + std::to_string(port - 1); }
#endif

std::optional<int> portNumberOf(std::string_view text) {
  if (text.empty() || text.front() == '0') return std::nullopt;
  int number = 0;
  // A number too big for int sets error, and "3x" stops end before the x; both are refused below.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars accepts a leading '-', which no port number has.
  if (error != std::errc{} || end != text.data() + text.size() || number < 1) return std::nullopt;
  return number;
}

}  // namespace

PortMap::PortMap(std::map<int, std::string> pathsByNumber) : pathsByNumber_(std::move(pathsByNumber)) {}

std::optional<std::string> PortMap::pathOf(std::string_view number) const {
  const std::optional<int> port = portNumberOf(number);
  if (!port) return std::nullopt;
  if (const auto mapped = pathsByNumber_.find(*port); mapped != pathsByNumber_.end()) return mapped->second;
  return builtInPortPath(*port);
}

}  // namespace quellarn
