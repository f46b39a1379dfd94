#pragma once
#include "modbus/request_fields.h"
#include "modbus/request_frame.h"
#include "platform/controls.h"
#include "platform/port_handle.h"

namespace quellarn {

// The controls a send reads and writes.
struct RequestSendControls {
  const RequestFieldPairs& fields;  // only the hexadecimal twins are read
  TMemo& receiveLog;
  TMemo& bytesShown;
  TMemo& crcShown;
  TEdit& terminal;
};

// The only builder of Modbus frames: the hexadecimal request fields become nine bytes, their CRC, one write.
// The receive log is emptied before the write, so the reply starts at the log's first character. Gives the request
// bytes it sent, also when no port is open; `sent` hears of the frame when it went out on an open port.
RequestBytes sendRequest(const RequestSendControls& controls, PortHandle& port, const SentTap& sent = {});

}  // namespace quellarn
