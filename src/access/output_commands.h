#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "access/poll_pause.h"
#include "modbus/request_fields.h"
#include "platform/controls.h"

namespace quellarn {

// The coil of slave 1 that belongs to an access code (worker + cubicle + line), or none: 12 rows, 37 codes.
std::optional<std::string_view> coilForAccessCode(std::int32_t accessCode);

// The commands the access-control loop loads into the request fields. None sends anything: the next send carries them.
// Each load that must survive until that send pauses the poller before its first field write.
class OutputCommands {
 public:
  using LoadPreset = std::function<void(const RequestPreset&)>;

  OutputCommands(PollPause& poller, LoadPreset loadPreset, TMemo& workerField)
      : poller_(poller), loadPreset_(std::move(loadPreset)), workerField_(workerField) {}

  void loadSwitchOn(std::int32_t accessCode);
  // Ends by emptying the worker field in every case.
  void loadSwitchOff(std::int32_t accessCode);
  void loadAlarmOn();
  void loadAlarmOff();
  // Does not pause: the recognizer that calls it has paused already.
  void loadCardRead();

 private:
  void loadCoil(std::string_view coil, bool on);

  PollPause& poller_;
  LoadPreset loadPreset_;
  TMemo& workerField_;
};

}  // namespace quellarn
