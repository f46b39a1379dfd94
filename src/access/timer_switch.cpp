/*
 * Takes the button's caption as the state to switch from, comparing and writing it in cp1250, and
 * sets the timer before the caption.
 */
#include "access/timer_switch.h"

#include "platform/cp1250.h"

namespace quellarn {

bool switchTimerByCaption(TButton& button, TTimer& timer, std::string_view startCaption) {
  static const std::string kStop = cp1250("Ukončit");
  const std::string start = cp1250(startCaption);
  if (button.Caption() == start) {
    timer.setEnabled(true);
    button.setCaption(kStop);
    return true;
  }
  if (button.Caption() == kStop) {
    timer.setEnabled(false);
    button.setCaption(start);
  }
  return false;
}

}  // namespace quellarn
