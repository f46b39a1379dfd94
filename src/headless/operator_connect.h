#pragma once
#include "platform/settings.h"
#include "window/main_window.h"

namespace quellarn {

// Connects as the operator does at the window: the chosen port and line settings go into the window's lists and
// check box the way a view hands over the operator's input, then "Připojit" is pressed. Whatever the choice leaves
// out keeps what the window holds.
void connectAsOperator(TForm1& form, const LineChoice& choice);

// Presses "Události - Start" as the operator starting a site does: the request fields go out at once instead of at
// the poll timer's first tick, five seconds on, and the timer keeps running as it was.
void startEventsAsOperator(TForm1& form);

}  // namespace quellarn
