#pragma once
#include <optional>
#include <string_view>

#include "modbus/request_frame.h"

namespace quellarn {

// How far the receive log has come with the reply to the last request, when that was a read of holding registers of
// slave 1 (the card reader's state, the card number): the only replies the card road acts on.
enum class RegisterReply {
  // What the log holds can still become that reply; so can the empty log.
  Arriving,
  // The log holds exactly that reply, whole, from slave 1, with the function and the byte count that were asked and
  // a right CRC: the blank after its last byte has just come.
  Whole,
  // Anything else: no such read was asked, another slave or function, an exception, another byte count, a wrong CRC,
  // a line of the terminal, bytes beyond the reply.
  NotIt,
};

// `asked` is the request the last send put on the line, if any.
RegisterReply registerReplyIn(std::string_view log, const std::optional<RequestBytes>& asked);

}  // namespace quellarn
