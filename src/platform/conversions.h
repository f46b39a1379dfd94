#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace quellarn {

// The window toolkit's integer reading: optional leading blanks, an optional sign, then decimal digits, or "$", "0x"
// or "x" followed by hexadecimal digits (either case, up to 32 bits, read as two's complement). Anything else, an
// empty text or a decimal value outside 32 bits throws EConvertError "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

// Upper-case hexadecimal, padded with zeros to `digits` and longer when the value needs it; a negative value gives the
// eight digits of its 32-bit two's complement.
std::string IntToHex(std::int32_t value, int digits);

// Plain decimal, with a minus sign for a negative value.
std::string IntToStr(std::int64_t value);

// The C library's atol on a 32-bit long: leading white space, an optional sign, decimal digits up to the first other
// character, 0 when no digit follows. A value beyond 32 bits saturates, as the C runtime's strtol does.
std::int32_t atol32(std::string_view text);

}  // namespace quellarn
