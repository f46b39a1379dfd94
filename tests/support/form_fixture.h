#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "platform/manual_platform.h"
#include "platform/wall_clock.h"
#include "support/recording_port.h"
#include "support/temp_dir.h"
#include "window/MarwentHT_C.h"

namespace quellarn {

// The window as built, before FormCreate, on the deterministic platform; the test's thread plays the window thread.
// Its exchange directory is an empty one of its own; the wall clock stands at 14:05:09 on 20 April 2012.
// Mix it into a test class: `class SendTest : public ::testing::Test, protected FormFixture {};`.
class FormFixture {
 public:
  // Puts the recording line behind the window's port handle, as an open port.
  void openPort() { form.port().attach(&port); }
  // The texts of the message boxes shown so far, in UTF-8.
  std::vector<std::string> messages() const;

  ManualPlatform platform;
  RecordingPort port;  // outlives the window that writes to it
  testing::TempDir exchangeDir;
  ManualWallClock wallClock{{14, 5, 9}, {20, 4, 2012}};
  std::ostringstream echo;
  TForm1 form{FormServices{platform, platform, wallClock, echo, exchangeDir.dir()}};
};

}  // namespace quellarn
