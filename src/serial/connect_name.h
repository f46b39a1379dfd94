#pragma once
#include <string>
#include <string_view>

namespace quellarn {

// The port number connect opens before any text has given one: it names no port.
inline constexpr std::string_view kNoPortNumber = "xx";

// The port number the next connect opens, from the whole text of the port list and the number the previous attempt
// left. A text of four characters gives its 4th character, one of five its 4th and 5th; any other length keeps the
// previous number. The first three characters are never looked at: "COM7", "com7" and "xyz7" all name port 7.
std::string connectNumber(std::string_view portText, std::string_view previous);

}  // namespace quellarn
