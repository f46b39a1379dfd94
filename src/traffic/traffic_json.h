#pragma once
#include <string>
#include <string_view>

#include "traffic/traffic_records.h"

namespace quellarn {

// The traffic log's line for a frame, without its line end: time in UTC, "tx" or "rx", the bytes in hex and their
// count, "ok", "bad" or "none" for the CRC, slave and function (null when the frame has none), the meaning in UTF-8.
// The no-reply mark is the "rx" line without bytes.
std::string trafficLogLine(const FrameRecord& record);
// The line for a link event: time, "open", "close", "gone" or "reopened", the port and its device.
std::string trafficLogLine(const LinkEvent& event);

// The link's state as monitoring tools read it: "closed", "open", "gone" or "reopened".
std::string_view linkStateName(LinkState state);

}  // namespace quellarn
