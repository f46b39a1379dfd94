#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace quellarn {

// Replies are read at fixed places of the receive log's decimal text, which every send empties.

// Characters `first` to `last` of the log, counted from 1; what lies beyond its end reads as nothing.
std::string_view logCharacters(std::string_view log, std::size_t first, std::size_t last);

// A whole card number has this many characters.
constexpr std::size_t kCardNumberLength = 8;

// The card number in the log: bytes 5 and 6 of a card-number reply and the first two digits of byte 7; eight
// characters once the log holds 22, fewer before.
std::string cardNumberText(std::string_view log);

}  // namespace quellarn
