#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace quellarn {

// `text` in `codePage` (CP_UTF8, CP_ACP, ...) as the UTF-16 text Windows' wide calls take.
std::wstring wideText(std::string_view text, UINT codePage);

}  // namespace quellarn
