#include "headless/operator_connect.h"

#include <string>

#include "serial/line_choices.h"

namespace quellarn {

void connectAsOperator(TForm1& form, const LineChoice& choice) {
  if (choice.port) form.operatorWrite(form.ComboBox1, "COM" + std::to_string(*choice.port));
  if (choice.baudRate) form.operatorSelect(form.ComboBox2, baudRateItem(*choice.baudRate));
  if (choice.stopBits) form.operatorSelect(form.ComboBox3, stopBitsItem(*choice.stopBits));
  if (choice.parity) form.operatorSelect(form.ComboBox4, parityItem(*choice.parity));
  if (choice.checkParity) form.operatorCheck(form.CheckBox1, *choice.checkParity);
  form.operatorClick(form.Button3);
}

}  // namespace quellarn
