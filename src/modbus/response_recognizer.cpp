#include "modbus/response_recognizer.h"

#include <string_view>
#include <utility>

#include "modbus/log_positions.h"
#include "modbus/register_reply.h"

namespace quellarn {
namespace {

// In a reply whose first bytes are below 100: the second digit of the byte count, and of the first register's low
// byte.
constexpr std::size_t kByteDigitAt = 8;
constexpr std::size_t kRegisterDigitAt = 14;

}  // namespace

void ResponseRecognizer::logChanged() {
  // Only the first characters count: the log is read in place, never copied, however long it has grown.
  const std::string_view log = controls_.receiveLog.Text();
  const std::string byteDigit(logCharacters(log, kByteDigitAt, kByteDigitAt));
  const std::string registerDigit(logCharacters(log, kRegisterDigitAt, kRegisterDigitAt));
  const std::string card = cardNumberText(log);
  const RegisterReply reply = log.empty() ? RegisterReply::NotIt : registerReplyIn(log, asked_);
  const bool latchWasOpen = latchOpen();

  controls_.byteDigit.setText(byteDigit);
  controls_.registerDigit.setText(registerDigit);

  if (reply == RegisterReply::NotIt) {
    heldBack_.clear();
    return;
  }

  // A poll reply with the register at 1 ends the latch, so that the next card can be read.
  if (registerDigit == "1" && byteDigit == "2") heldBack_.push_back({Step::ReleaseLatch, {}});

  // A poll reply with the register at 0 asks for the card number.
  if (registerDigit == "0" && latchWasOpen) heldBack_.push_back({Step::ReadCard, {}});

  // The card-number reply.
  if (byteDigit == "4" && latchWasOpen) {
    heldBack_.push_back({Step::ShowCardNumber, card});
    if (card.size() == kCardNumberLength) heldBack_.push_back({Step::LatchCard, {}});
  }

  if (reply == RegisterReply::Whole) carryOut();
}

bool ResponseRecognizer::latchOpen() const {
  for (auto action = heldBack_.rbegin(); action != heldBack_.rend(); ++action) {
    if (action->step == Step::ReleaseLatch) return true;
    if (action->step == Step::LatchCard) return false;
  }
  return controls_.cardLatch.Text() == "0";
}

void ResponseRecognizer::carryOut() {
  // What the writes below set off may change the log again.
  const std::vector<Action> actions = std::exchange(heldBack_, {});
  for (const Action& action : actions) {
    switch (action.step) {
      case Step::ReleaseLatch:
        controls_.cardLatch.setText("0");
        break;
      case Step::ReadCard:
        // The pause keeps the poll from replacing the read before it is sent.
        hooks_.pausePoller();
        hooks_.loadCardRead();
        break;
      case Step::ShowCardNumber:
        // The card's owner is found inside this write.
        controls_.cardNumber.setText(action.cardNumber);
        break;
      case Step::LatchCard:
        hooks_.pausePoller();
        controls_.cardLatch.setText("1");
        break;
    }
  }
}

}  // namespace quellarn
