#pragma once
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/regular_file.h"

namespace quellarn {

// A file as the Windows C runtime's text mode sees it, on every platform, because the web application on the other
// side reads and writes exactly those bytes:
// - a line feed written becomes CR LF in the file;
// - CR LF read arrives as one line feed, a lone CR stays a CR;
// - a Ctrl-Z (0x1A) read ends the file there, as that runtime does;
// - zero bytes pass both ways unchanged.
// The file is closed when the object goes, unless close() has asked whether the written bytes all reached it.
class TextModeFile {
 public:
  // `file` is a binary stream, as openRegularFile gives it.
  explicit TextModeFile(FileHandle file) : file_(std::move(file)) {}

  // The fgets rule: at most size-1 bytes, up to and including a line feed, then a zero byte. At the end of the file,
  // before any byte, returns false and leaves the buffer as it was.
  bool readLine(std::span<char> buffer);
  void write(std::string_view bytes);
  // Writes out what is still buffered and closes the file: why some written bytes did not reach it (a full disk, a
  // size limit), or nothing when they all did.
  std::optional<std::string> close();

 private:
  // One byte as text mode delivers it, or EOF.
  int get();
  void put(char c);

  FileHandle file_;
  bool ended_ = false;
  // The first write that failed; later ones fail the same way.
  int writeError_ = 0;
};

}  // namespace quellarn
