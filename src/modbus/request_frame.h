#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace quellarn {

// Nine request bytes (slave, function, start register high/low, count high/low, data byte count, on/off high/low)
// and their CRC, low byte first: eleven bytes on the wire for every function code.
using RequestBytes = std::array<std::uint8_t, 9>;
using RequestFrame = std::array<std::uint8_t, 11>;

// A piece of the request text as a number: a piece without "$" gets one in front, then the toolkit's integer reading
// applies (so one or two hexadecimal digits of either case, or "$" and one digit). Throws EConvertError otherwise.
std::int32_t HexTextToInt(std::string_view piece);

RequestFrame requestFrame(const RequestBytes& bytes);

}  // namespace quellarn
