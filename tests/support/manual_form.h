#pragma once
#include <chrono>

#include "platform/manual_platform.h"
#include "support/no_serial_ports.h"
#include "window/MarwentHT_C.h"

namespace quellarn {

// The real window on the deterministic platform, the test's thread playing the window thread. A pause of the window
// thread moves the manual clock on without delivering anything, as a busy window thread would.
struct ManualForm {
  ManualForm() : ManualForm(noPorts) {}
  explicit ManualForm(SerialPorts& ports)
      : form(FormServices{platform, platform, ports,
                          [this](std::chrono::milliseconds pause) { platform.jump(pause); }}) {}

  static inline NoSerialPorts noPorts;
  ManualPlatform platform;
  TForm1 form;
};

}  // namespace quellarn
