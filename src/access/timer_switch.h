#pragma once
#include <string_view>

#include "platform/controls.h"

namespace quellarn {

// A button that switches a timer by its own caption: `startCaption` (UTF-8) switches the timer on and shows
// "Ukončit"; "Ukončit" switches it off and shows the start caption again; any other caption does nothing.
// Returns whether it switched the timer on.
bool switchTimerByCaption(TButton& button, TTimer& timer, std::string_view startCaption);

}  // namespace quellarn
