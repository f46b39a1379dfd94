#include "modbus/request_sender.h"

#include <string>

#include "modbus/request_frame.h"
#include "platform/conversions.h"

namespace quellarn {
namespace {

// Byte k of the request always comes from characters 2k-1 and 2k of the joined text, wherever the fields divide it.
std::string_view pieceOf(std::string_view requestText, std::size_t byteIndex) {
  const std::size_t start = 2 * byteIndex;
  if (start >= requestText.size()) return {};
  return requestText.substr(start, 2);
}

}  // namespace

RequestBytes sendRequest(const RequestSendControls& controls, PortHandle& port, const SentTap& sent) {
  controls.receiveLog.setText("");
  controls.bytesShown.setText("");
  controls.crcShown.setText("");

  std::string requestText;
  for (const RequestFieldPair& field : controls.fields) requestText += field.hex.Text();

  RequestBytes bytes{};
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    bytes[k] = static_cast<std::uint8_t>(HexTextToInt(pieceOf(requestText, k)));
    controls.bytesShown.append(IntToStr(bytes[k]));
  }

  const RequestFrame frame = requestFrame(bytes);
  const std::uint8_t crcLow = frame[9];
  const std::uint8_t crcHigh = frame[10];
  controls.crcShown.append(IntToStr(crcLow));
  controls.crcShown.append(IntToStr(crcHigh));

  // The terminal field shows the first six bytes and the CRC high byte first, unlike the wire and the CRC display.
  std::string terminalText;
  for (std::size_t k = 0; k < 6; ++k) terminalText += IntToStr(bytes[k]);
  terminalText += IntToStr(crcHigh) + IntToStr(crcLow);
  controls.terminal.setText(terminalText);

  port.write(frame, sent);
  return bytes;
}

}  // namespace quellarn
