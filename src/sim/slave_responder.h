#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sim/slave_state.h"

namespace quellarn::sim {

// What slave 1 made of one request.
struct SlaveAnswer {
  std::string meaning;              // the request and its effect, e.g. "read reg 4 -> 1 (no card)"
  std::vector<std::uint8_t> reply;  // with its CRC; empty when the slave stays silent
  std::string replyMeaning;         // "reply" or the exception
};

// Carries out one request of at least eight bytes whose CRC has been checked: functions 1, 3, 5 and 15, a Modbus
// exception for anything else. Bytes between the standard request and the CRC (the master sends nine request bytes for
// every function) are ignored. Requests for other slaves get no reply.
SlaveAnswer answerRequest(SlaveState& slave, std::span<const std::uint8_t> frame);

}  // namespace quellarn::sim
