#pragma once
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quellarn {

// A file as the Windows C runtime's text mode sees it, on every platform, because the web application on the other
// side reads and writes exactly those bytes:
// - a line feed written becomes CR LF in the file;
// - CR LF read arrives as one line feed, a lone CR stays a CR;
// - a Ctrl-Z (0x1A) read ends the file there, as that runtime does;
// - zero bytes pass both ways unchanged;
// - a directory does not open, in any mode.
// The file is closed when the object goes; a failed write or close is not noticed.
class TextModeFile {
 public:
  enum class Mode { Read, Write, Append };  // "r", "w" (creates or empties), "a" (creates, adds at the end)

  static std::optional<TextModeFile> open(const std::string& path, Mode mode);

  // The fgets rule: at most size-1 bytes, up to and including a line feed, then a zero byte. At the end of the file,
  // before any byte, returns false and leaves the buffer as it was.
  bool readLine(std::span<char> buffer);
  void write(std::string_view bytes);

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  explicit TextModeFile(std::FILE* file) : file_(file) {}
  // One byte as text mode delivers it, or EOF.
  int get();

  std::unique_ptr<std::FILE, Closer> file_;
  bool ended_ = false;
};

}  // namespace quellarn
