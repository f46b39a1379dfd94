#pragma once
#include <filesystem>
#include <span>

#include "platform/exclusive_tty.h"
#include "platform/line_settings.h"
#include "platform/serial_result.h"
#include "platform/termios_line.h"
#include "platform/write_time_limit.h"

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
  // For the settings the line has been given.
  const WriteTimeLimit& writeTimeLimit() const { return writeTimeLimit_; }

 private:
  SerialLine(ExclusiveTty tty, SavedTerminal saved, WriteTimeLimit writeTimeLimit)
      : tty_(std::move(tty)), saved_(saved), writeTimeLimit_(writeTimeLimit) {}

  ExclusiveTty tty_;
  SavedTerminal saved_;
  WriteTimeLimit writeTimeLimit_;
};

}  // namespace quellarn
