/*
 * Converts in two passes, the first only measuring the length in UTF-16 units.
 */
#include "platform/wide_text_win32.h"

namespace quellarn {

std::wstring wideText(std::string_view text, UINT codePage) {
  // MultiByteToWideChar refuses a length of 0, so empty text is answered here.
  if (text.empty()) return {};
  const int length = ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

}  // namespace quellarn
