#include "modbus/response_recognizer.h"

#include <string>
#include <string_view>

namespace quellarn {
namespace {

// Characters `first` to `last` of the log, counted from 1; what lies beyond its end reads as nothing.
std::string_view characters(std::string_view log, std::size_t first, std::size_t last) {
  if (first > log.size()) return {};
  return log.substr(first - 1, last - first + 1);
}

// In a reply whose first bytes are below 100: the second digit of the byte count, and of the first register's low
// byte.
constexpr std::size_t kByteDigitAt = 8;
constexpr std::size_t kRegisterDigitAt = 14;

// Bytes 5 and 6 of a card-number reply and the first two digits of byte 7: eight characters once the log holds 22.
std::string cardNumberText(std::string_view log) {
  std::string text(characters(log, 13, 15));
  text += characters(log, 17, 19);
  text += characters(log, 21, 22);
  return text;
}

constexpr std::size_t kCardNumberLength = 8;

}  // namespace

void ResponseRecognizer::logChanged() {
  const std::string log = controls_.receiveLog.Text();
  const std::string byteDigit(characters(log, kByteDigitAt, kByteDigitAt));
  const std::string registerDigit(characters(log, kRegisterDigitAt, kRegisterDigitAt));
  const bool latchOpen = controls_.cardLatch.Text() == "0";

  controls_.byteDigit.setText(byteDigit);
  controls_.registerDigit.setText(registerDigit);

  // A poll reply with the register at 1 ends the latch, so that the next card can be read.
  if (registerDigit == "1" && byteDigit == "2") controls_.cardLatch.setText("0");

  // A poll reply with the register at 0 asks for the card number; the pause keeps the poll from replacing the read.
  if (registerDigit == "0" && latchOpen) {
    hooks_.pausePoller();
    hooks_.loadCardRead();
  }

  // The card-number reply; the card's owner is found inside the write to the card number field.
  if (byteDigit == "4" && latchOpen) {
    const std::string card = cardNumberText(log);
    controls_.cardNumber.setText(card);
    if (card.size() == kCardNumberLength) {
      hooks_.pausePoller();
      controls_.cardLatch.setText("1");
    }
  }
}

}  // namespace quellarn
