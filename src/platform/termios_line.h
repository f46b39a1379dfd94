#pragma once
#include <termios.h>

#include <optional>

#include "platform/line_settings.h"
#include "platform/write_time_limit.h"

namespace quellarn {

// The B constant for `rate`, when termios has one.
std::optional<speed_t> baudConstant(unsigned rate);

// Raw binary transfer with eight data bits, the receiver on and modem lines ignored, plus the chosen rate (when it
// has a B constant), parity, parity checking and stop bits. A field left empty, one and a half stop bits and rate 0
// leave that setting as it is.
void applyLineSettings(termios& attributes, const LineSettings& settings);

// What one character costs on the wire under these settings, at `rate` bits a second.
CharacterFrame characterFrameOf(const termios& attributes, unsigned rate);

// Puts `settings` on the terminal and drops whatever its buffers hold. The driver's refusals are not reported.
void configureTerminal(int fd, const LineSettings& settings);

// The same for the terminal as its driver has it now; a rate it does not tell counts as not known.
CharacterFrame characterFrameOf(int fd);

// A terminal's settings as they were found, rate included, to be written back before it is closed.
class SavedTerminal {
 public:
  static std::optional<SavedTerminal> read(int fd);
  void writeBack(int fd) const;

 private:
  SavedTerminal(const termios& attributes, std::optional<unsigned> rate) : attributes_(attributes), rate_(rate) {}

  termios attributes_;
  // termios alone cannot carry a rate without a B constant.
  std::optional<unsigned> rate_;
};

}  // namespace quellarn
