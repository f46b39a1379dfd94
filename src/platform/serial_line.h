#pragma once
#include <filesystem>
#include <span>

#include "platform/exclusive_tty.h"
#include "platform/line_settings.h"
#include "platform/serial_result.h"
#include "platform/termios_line.h"

namespace quellarn {

// One port held alone and set to the chosen line settings. The settings it had are written back before it closes.
class SerialLine {
 public:
  static SerialResult<SerialLine> open(const std::filesystem::path& path, const LineSettings& settings,
                                       std::span<const std::filesystem::path> lockDirectories);

  SerialLine(SerialLine&&) noexcept = default;
  SerialLine& operator=(SerialLine&&) = delete;
  ~SerialLine();

  int fd() const { return tty_.fd(); }

 private:
  SerialLine(ExclusiveTty tty, SavedTerminal saved) : tty_(std::move(tty)), saved_(saved) {}

  ExclusiveTty tty_;
  SavedTerminal saved_;
};

}  // namespace quellarn
