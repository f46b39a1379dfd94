#include "serial/line_choices.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <string_view>

#include "platform/cp1250.h"

namespace quellarn {
namespace {

// Each rate is the number its text shows.
constexpr std::array<std::string_view, 20> kBaudRates{
    "110",   "300",   "600",    "1200",   "2400",   "4800",   "9600",   "14400",  "19200",   "38400",
    "56000", "57600", "115200", "128000", "230400", "256000", "460800", "921600", "1843200", "6250000",
};

struct StopBitsItem {
  std::string_view text;
  StopBits value;
};
constexpr std::array<StopBitsItem, 3> kStopBits{{
    {"1", StopBits::One},
    {"1/2", StopBits::OneAndHalf},
    {"2", StopBits::Two},
}};

struct ParityItem {
  std::string_view text;  // UTF-8
  Parity value;
};
constexpr std::array<ParityItem, 4> kParities{{
    {"Sudá", Parity::Even},
    {"Mark", Parity::Mark},
    {"Žádná", Parity::None},
    {"Lichá", Parity::Odd},
}};

constexpr std::array<std::string_view, 4> kDataBits{"5", "6", "7", "8"};

constexpr std::size_t kStartBaudRate = 6;
constexpr std::size_t kStartStopBits = 0;
constexpr std::size_t kStartParity = 2;
constexpr std::size_t kStartDataBits = 3;

std::string_view textOf(std::string_view text) { return text; }
template <typename Item>
std::string_view textOf(const Item& item) {
  return item.text;
}

template <typename Item, std::size_t N>
void fillList(TComboBox& list, const std::array<Item, N>& items, std::size_t selected) {
  for (const Item& item : items) list.addItem(cp1250(textOf(item)));
  list.setItemIndex(static_cast<int>(selected));
}

template <typename Item, std::size_t N>
const Item* itemAt(const std::array<Item, N>& items, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= N) return nullptr;
  return &items[static_cast<std::size_t>(index)];
}

unsigned rateOf(std::string_view text) {
  unsigned rate = 0;
  std::from_chars(text.data(), text.data() + text.size(), rate);
  return rate;
}

}  // namespace

void fillLineLists(const LineLists& lists) {
  fillList(lists.baudRate, kBaudRates, kStartBaudRate);
  fillList(lists.stopBits, kStopBits, kStartStopBits);
  fillList(lists.parity, kParities, kStartParity);
  fillList(lists.dataBits, kDataBits, kStartDataBits);
}

LineSettings lineSettingsOf(int baudRateIndex, int stopBitsIndex, int parityIndex, bool checkParity) {
  LineSettings settings;
  if (const std::string_view* rate = itemAt(kBaudRates, baudRateIndex)) settings.baudRate = rateOf(*rate);
  if (const StopBitsItem* stopBits = itemAt(kStopBits, stopBitsIndex)) settings.stopBits = stopBits->value;
  if (const ParityItem* parity = itemAt(kParities, parityIndex)) settings.parity = parity->value;
  settings.checkParity = checkParity;
  return settings;
}

}  // namespace quellarn
