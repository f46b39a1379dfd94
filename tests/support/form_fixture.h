#pragma once
#include <sstream>
#include <string_view>
#include <string>
#include <vector>

#include "support/manual_platform.h"
#include "support/manual_wall_clock.h"
#include "support/no_serial_ports.h"
#include "support/recording_port.h"
#include "support/temp_dir.h"
#include "window/main_window.h"

namespace quellarn {

// What a window needs to be built on the deterministic platform: an empty exchange directory of its own, a wall clock
// standing at 14:05:09 on 20 April 2012, and an echo and a diagnostics stream that the test can read.
struct FormPlatform {
  // A pause of the window thread moves the manual clock on without delivering anything, as a busy thread would.
  FormServices services(SerialPorts& ports = noPorts) {
    return FormServices{platform,    platform, wallClock, echo, exchangeDir.dir(), ports, shippedSettings().cardTable,
                        [this](std::chrono::milliseconds pause) { platform.jump(pause); }, diagnostics};
  }
  // Leaves every file the web application writes in the exchange directory, saying nothing new: no worker, no end of
  // work, the alarm acknowledged. With nobody assigned, a poll then loads no command.
  void quietSite();
  // Leaves `bytes` in the exchange directory as the web application's file `name`.
  void put(std::string_view name, std::string_view bytes) const;

  static inline NoSerialPorts noPorts;
  ManualPlatform platform;
  testing::TempDir exchangeDir;
  ManualWallClock wallClock{{14, 5, 9}, {20, 4, 2012}};
  std::ostringstream echo;
  std::ostringstream diagnostics;
};

// The window as built, before FormCreate, on the deterministic platform; the test's thread plays the window thread.
// Mix it into a test class: `class SendTest : public ::testing::Test, protected FormFixture {};`.
class FormFixture : public FormPlatform {
 public:
  // Puts the recording line behind the window's port handle, as an open port.
  void openPort() { form.port().attach(&port); }
  // The texts of the message boxes shown so far, in UTF-8.
  std::vector<std::string> messages() const;

  RecordingPort port;  // outlives the window that writes to it
  TForm1 form{services()};
};

// The texts of the decimal request fields, or of their hexadecimal twins, in the order of the request's bytes.
std::vector<std::string> decimalTexts(const TForm1& form);
std::vector<std::string> hexTexts(const TForm1& form);

}  // namespace quellarn
