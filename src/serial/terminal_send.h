#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/controls.h"
#include "platform/port_handle.h"

namespace quellarn {

// The fields of the operator's terminal.
struct TerminalControls {
  TEdit& text;
  TCheckBox& asNumber;
  TCheckBox& asTyped;
  TMemo& receiveLog;
};

// The byte a text of decimal digits stands for: the whole number modulo 256, however many digits it has; an empty
// text is 0. Nothing when any character is not a digit (a sign or a blank included).
std::optional<std::uint8_t> decimalByte(std::string_view digits);

// Puts the operator's bytes on the line and records each send in the receive log as a line of its own. `sent` hears
// of every write that went out on an open port.
class TerminalSend {
 public:
  TerminalSend(TerminalControls controls, PortHandle& port, SentTap sent = {})
      : controls_(controls), port_(port), sent_(std::move(sent)) {}

  // The text of the terminal as characters, or with the number box ticked as the one byte it stands for.
  void send();
  // A key typed into the terminal, before it reaches the text; it is never changed or held back.
  void keyPressed(char key);

 private:
  void sendText();
  void sendNumber();

  TerminalControls controls_;
  PortHandle& port_;
  SentTap sent_;
};

}  // namespace quellarn
