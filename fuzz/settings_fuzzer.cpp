// The settings reader on arbitrary text: it never fails, and what it gives is always usable: an exchange directory
// that ends in its separator, ports COM1 to COM98 each with a device, card numbers all different.
#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <string_view>

#include "fuzz_check.h"
#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using quellarn::fuzz::require;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::ostringstream errors;
  const quellarn::Settings settings = quellarn::parseSettings(text, "fuzz.ini", errors);

  require(!settings.exchangeDir.empty() && settings.exchangeDir.back() == '/', "the exchange directory ends in '/'");
  for (const auto& [number, device] : settings.ports) {
    require(number >= 1 && number <= 98, "ports are COM1 to COM98");
    require(!device.empty(), "every port names its device");
  }
  std::set<std::int32_t> cards;
  for (const quellarn::CardEntry& entry : settings.cardTable) {
    require(cards.insert(entry.cardNumber).second, "card numbers are all different");
  }
  // Every report names the file and a line.
  std::istringstream reports(errors.str());
  for (std::string line; std::getline(reports, line);) {
    require(line.starts_with("fuzz.ini:"), "a report starts with the file's name");
  }
  return 0;
}
