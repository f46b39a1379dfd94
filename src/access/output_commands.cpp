/*
 * Maps access codes to coils and loads the matching request through the preset callback. Switching
 * and alarm loads pause the poller first, so that a poll request cannot replace the command before
 * it is sent.
 */
#include "access/output_commands.h"

#include <array>
#include <initializer_list>

namespace quellarn {
namespace {

struct CoilRow {
  std::string_view coil;
  std::initializer_list<std::int32_t> codes;
};

// With worker codes in whole hundreds the last two digits are cubicle plus line.
const std::array<CoilRow, 12> kOutputCommandTable = {{
    {"1", {102, 202}},
    {"2", {103, 203}},
    {"3", {104, 204}},
    {"4", {106, 206}},
    {"5", {107, 207}},
    {"6", {110, 210, 310}},
    {"7", {111, 211, 311}},
    {"8", {122, 222, 322, 422}},
    {"9", {123, 223, 323, 423}},
    {"10", {125, 225, 325, 425}},
    {"11", {126, 226, 326, 426}},
    {"12", {136, 236, 336, 436, 536}},
}};

constexpr std::string_view kAlarmCoil = "13";

}  // namespace

std::optional<std::string_view> coilForAccessCode(std::int32_t accessCode) {
  for (const CoilRow& row : kOutputCommandTable) {
    for (std::int32_t code : row.codes) {
      if (code == accessCode) return row.coil;
    }
  }
  return std::nullopt;
}

void OutputCommands::loadCoil(std::string_view coil, bool on) {
  // Slave 1, function 15 (write multiple coils), starting at `coil` for one coil; 255 switches it
  // on, 0 off.
  loadPreset_({"1", "15", coil, "1", "2", on ? "255" : "0", "0"});
}

void OutputCommands::loadSwitchOn(std::int32_t accessCode) {
  // A nonzero code pauses even when no coil belongs to it; 0 does not.
  if (accessCode != 0) poller_.pause();
  if (const auto coil = coilForAccessCode(accessCode)) loadCoil(*coil, true);
}

void OutputCommands::loadSwitchOff(std::int32_t accessCode) {
  if (accessCode != 0) poller_.pause();
  if (const auto coil = coilForAccessCode(accessCode)) loadCoil(*coil, false);
  workerField_.setText("");
}

void OutputCommands::loadAlarmOn() {
  poller_.pause();
  loadCoil(kAlarmCoil, true);
}

void OutputCommands::loadAlarmOff() {
  poller_.pause();
  loadCoil(kAlarmCoil, false);
}

void OutputCommands::loadCardRead() { loadPreset_({"1", "3", "2", "2", "0", "0", "0"}); }

}  // namespace quellarn
