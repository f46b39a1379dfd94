/*
 * Holds a terminal exclusively and saves the settings found on it before it applies new ones, so
 * that the destructor can write the old ones back.
 */
#include "platform/serial_line.h"

#include <cerrno>

namespace quellarn {

SerialResult<SerialLine> SerialLine::open(const std::filesystem::path& path, const LineSettings& settings,
                                          std::span<const std::filesystem::path> lockDirectories) {
  SerialResult<ExclusiveTty> tty = ExclusiveTty::open(path, lockDirectories);
  if (!tty) return tty.failure();
  const std::optional<SavedTerminal> saved = SavedTerminal::read(tty.value().fd());
  if (!saved) return serialErrorFromErrno(errno);
  configureTerminal(tty.value().fd(), settings);
  // Read from the descriptor, so this has to follow configureTerminal.
  const WriteTimeLimit writeTimeLimit = writeTimeLimitFor(characterFrameOf(tty.value().fd()));
  return SerialLine(std::move(tty.value()), *saved, writeTimeLimit);
}

SerialLine::~SerialLine() {
  // tty_ is destroyed only after this body.
  if (fd() >= 0) saved_.writeBack(fd());
}

}  // namespace quellarn
