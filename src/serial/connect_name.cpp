/*
 * Cuts the port number out by text length alone: "COM12" gives "12", while "COM123" keeps
 * `previous`.
 */
#include "serial/connect_name.h"

namespace quellarn {

std::string connectNumber(std::string_view portText, std::string_view previous) {
  constexpr std::size_t kPrefixLength = 3;
  if (portText.size() == 4 || portText.size() == 5) return std::string(portText.substr(kPrefixLength));
  return std::string(previous);
}

}  // namespace quellarn
