/*
 * Turns settings into operator input on the form; absent choices are skipped, and the connect
 * click comes last so that it finds the others already entered.
 */
#include "headless/operator_connect.h"

#include <string>

#include "serial/line_choices.h"

namespace quellarn {

void connectAsOperator(TForm1& form, const LineChoice& choice) {
  // The list takes a name, not a number: port 3 is written as "COM3".
  if (choice.port) form.operatorWrite(form.portList, "COM" + std::to_string(*choice.port));
  if (choice.baudRate) form.operatorSelect(form.baudRateList, baudRateItem(*choice.baudRate));
  if (choice.stopBits) form.operatorSelect(form.stopBitsList, stopBitsItem(*choice.stopBits));
  if (choice.parity) form.operatorSelect(form.parityList, parityItem(*choice.parity));
  if (choice.checkParity) form.operatorCheck(form.checkParityBox, *choice.checkParity);
  form.operatorClick(form.connectButton);
}

void startEventsAsOperator(TForm1& form) { form.operatorClick(form.eventsButton); }

}  // namespace quellarn
