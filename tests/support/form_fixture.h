#pragma once
#include <string>
#include <vector>

#include "platform/manual_platform.h"
#include "support/recording_port.h"
#include "window/MarwentHT_C.h"

namespace quellarn {

// The window as built, before FormCreate, on the deterministic platform; the test's thread plays the window thread.
// Mix it into a test class: `class SendTest : public ::testing::Test, protected FormFixture {};`.
class FormFixture {
 public:
  // Puts the recording line behind the window's port handle, as an open port.
  void openPort() { form.port().attach(&port); }
  // The texts of the message boxes shown so far, in UTF-8.
  std::vector<std::string> messages() const;

  ManualPlatform platform;
  RecordingPort port;  // outlives the window that writes to it
  TForm1 form{FormServices{platform, platform}};
};

}  // namespace quellarn
