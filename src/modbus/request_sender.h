#pragma once
#include <array>

#include "modbus/request_frame.h"
#include "platform/controls.h"
#include "platform/port_handle.h"

namespace quellarn {

// The controls a send reads and writes.
struct RequestSendControls {
  std::array<TEdit*, 7> hexFields;  // Edit2, Edit4, Edit6, Edit8, Edit10, Edit22, Edit24
  TMemo& receiveLog;                // Memo1
  TMemo& bytesShown;                // Memo3
  TMemo& crcShown;                  // Memo4
  TEdit& terminal;                  // Edit1
};

// The only builder of Modbus frames: the hexadecimal request fields become nine bytes, their CRC, one write.
// The receive log is emptied before the write, so the reply starts at the log's first character. Gives the request
// bytes it sent, also when no port is open.
RequestBytes sendRequest(const RequestSendControls& controls, PortHandle& port);

}  // namespace quellarn
