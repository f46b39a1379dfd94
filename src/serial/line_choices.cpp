/*
 * Keeps the choices of the line-setting lists in fixed arrays, pairing a text with its value where
 * the two differ. fillLineLists adds the items in array order, so a list index is also an array
 * index. lineSettingsOf relies on that to turn indices into settings, and the item functions
 * search the same arrays the other way. Reordering an array therefore means adjusting its start
 * index too.
 */
#include "serial/line_choices.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/cp1250.h"

namespace quellarn {
namespace {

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

// Positions counted from 0 in the arrays: parity 2 is "Žádná" and data bits 3 is "8".
constexpr std::size_t kStartBaudRate = 6;
constexpr std::size_t kStartStopBits = 0;
constexpr std::size_t kStartParity = 2;
constexpr std::size_t kStartDataBits = 3;

// Each rate's item shows its number.
std::string textOf(unsigned rate) { return std::to_string(rate); }
std::string_view textOf(std::string_view text) { return text; }
// Serves the struct items; for a rate or a bare text the plain overloads above win as exact
// matches.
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
  // An index outside the array, such as -1 for no selection, yields nullptr, and lineSettingsOf
  // then leaves that field at its default.
  if (index < 0 || static_cast<std::size_t>(index) >= N) return nullptr;
  return &items[static_cast<std::size_t>(index)];
}

template <typename Item, std::size_t N, typename Value, typename Projection>
int itemOf(const std::array<Item, N>& items, const Value& value, Projection projection) {
  // The projection picks what is compared, the rate itself or an item's `value`; for example,
  // Parity::None is found at 2.
  const auto found = std::ranges::find(items, value, projection);
  return found == items.end() ? -1 : static_cast<int>(std::distance(items.begin(), found));
}

}  // namespace

void fillLineLists(const LineLists& lists) {
  fillList(lists.baudRate, kOfferedBaudRates, kStartBaudRate);
  fillList(lists.stopBits, kStopBits, kStartStopBits);
  fillList(lists.parity, kParities, kStartParity);
  fillList(lists.dataBits, kDataBits, kStartDataBits);
}

LineSettings lineSettingsOf(int baudRateIndex, int stopBitsIndex, int parityIndex, bool checkParity) {
  LineSettings settings;
  if (const unsigned* rate = itemAt(kOfferedBaudRates, baudRateIndex)) settings.baudRate = *rate;
  if (const StopBitsItem* stopBits = itemAt(kStopBits, stopBitsIndex)) settings.stopBits = stopBits->value;
  if (const ParityItem* parity = itemAt(kParities, parityIndex)) settings.parity = parity->value;
  settings.checkParity = checkParity;
  return settings;
}

int baudRateItem(unsigned rate) { return itemOf(kOfferedBaudRates, rate, std::identity{}); }
int stopBitsItem(StopBits stopBits) { return itemOf(kStopBits, stopBits, &StopBitsItem::value); }
int parityItem(Parity parity) { return itemOf(kParities, parity, &ParityItem::value); }

}  // namespace quellarn
