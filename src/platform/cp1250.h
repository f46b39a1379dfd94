#pragma once
#include <string>
#include <string_view>

namespace quellarn {

// The window's texts are single-byte, code page 1250; source literals and the screen speak UTF-8.
// These two functions are the one place where the two meet.

// UTF-8 to code page 1250. A character the code page lacks, or a malformed sequence, becomes '?'.
std::string cp1250(std::string_view utf8);

// Code page 1250 to UTF-8. The five bytes the code page leaves undefined become U+FFFD.
std::string utf8FromCp1250(std::string_view cp1250Text);

// The Unicode code point of one code page 1250 byte; 0 for the undefined bytes 81, 83, 88, 90 and 98.
char32_t unicodeOfCp1250(unsigned char byte);

}  // namespace quellarn
