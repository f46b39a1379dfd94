#pragma once
#include "platform/manual_platform.h"
#include "window/MarwentHT_C.h"

namespace quellarn {

// The real window on the deterministic platform, the test's thread playing the window thread.
struct ManualForm {
  ManualPlatform platform;
  TForm1 form{FormServices{platform, platform}};
};

}  // namespace quellarn
