#include "modbus/response_recognizer.h"

#include <string>
#include <string_view>

#include "modbus/log_positions.h"

namespace quellarn {
namespace {

// In a reply whose first bytes are below 100: the second digit of the byte count, and of the first register's low
// byte.
constexpr std::size_t kByteDigitAt = 8;
constexpr std::size_t kRegisterDigitAt = 14;

}  // namespace

void ResponseRecognizer::logChanged() {
  const std::string log = controls_.receiveLog.Text();
  const std::string byteDigit(logCharacters(log, kByteDigitAt, kByteDigitAt));
  const std::string registerDigit(logCharacters(log, kRegisterDigitAt, kRegisterDigitAt));
  const bool latchOpen = controls_.cardLatch.Text() == "0";

  controls_.byteDigit.setText(byteDigit);
  controls_.registerDigit.setText(registerDigit);

  // A poll reply with the register at 1 ends the latch, so that the next card can be read.
  if (registerDigit == "1" && byteDigit == "2") controls_.cardLatch.setText("0");

  // A poll reply with the register at 0 asks for the card number; the pause keeps the poll from replacing the read.
  if (registerDigit == "0" && latchOpen) {
    poller_.pause();
    commands_.loadCardRead();
  }

  // The card-number reply; the card's owner is found inside the write to the card number field.
  if (byteDigit == "4" && latchOpen) {
    const std::string card = cardNumberText(log);
    controls_.cardNumber.setText(card);
    if (card.size() == kCardNumberLength) {
      poller_.pause();
      controls_.cardLatch.setText("1");
    }
  }
}

}  // namespace quellarn
