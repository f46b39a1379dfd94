// Start-up and the quit button. The order matters: the start-up writes fire change events, so the order decides
// what each handler sees.
#include <string>
#include <string_view>
#include <utility>

#include "platform/cp1250.h"
#include "window/main_window.h"

namespace quellarn {

void TForm1::FormCreate(TObject*) {
  link_.scanPorts();
  link_.fillLists();
  receiveLog.setText("");
  assignmentListing.setText("");
  terminalLine.setText("");
  disconnectButton.setEnabled(false);
  communication.setEnabled(false);
  portStatus.setCaption(cp1250("COM je uzavřen...."));
  auto hex = [this](RequestField field) -> TEdit& { return requestPairs[field].hex; };
  auto decimal = [this](RequestField field) -> TEdit& { return requestPairs[field].decimal; };
  const std::pair<TTextControl&, std::string_view> startUpWrites[] = {
      {hex(kSlaveField), "00"},
      {hex(kFunctionField), "00"},
      {hex(kStartRegisterField), "0000"},
      {hex(kCountField), "0000"},
      // The data byte count's twin ends as "00" only because its decimal field is written after it.
      {hex(kDataBytesField), "0000"},
      {decimal(kDataBytesField), "0000"},
      {decimal(kSlaveField), "00"},
      {decimal(kFunctionField), "00"},
      {decimal(kStartRegisterField), "00"},
      {decimal(kCountField), "00"},
      {decimal(kSwitchHighField), "0"},
      {decimal(kSwitchLowField), "0"},
      {workerField, "0"},
      {cardNumber, ""},
      {cardLatch, "0"},
      {byteDigit, ""},
      {registerDigit, ""},
  };
  for (const auto& [field, text] : startUpWrites) field.setText(std::string(text));
  assignments_.clearAssignments();
  workerField.setText("");
  sendTimer.setEnabled(true);
  exchange_.startUpExchange();
}

// Closing the window asks the workers to stop; the three assignment files keep what the web application wrote.
void TForm1::FormClose(TObject*) { requestPollStop(); }

void TForm1::Button5Click(TObject*) {
  services_.loop.quit();
  exchange_.quitExchange();
}

}  // namespace quellarn
