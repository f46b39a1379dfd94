/*
 * Turns CR LF in the stream into line feeds for the caller and back, byte by byte. Reading goes
 * through get, which remembers the end once met; writing goes through put, whose first error is
 * kept for close to report.
 */
#include "exchange/text_mode_file.h"

#include <cerrno>
#include <system_error>

namespace quellarn {
namespace {

constexpr int kEndOfFileMark = 0x1A;

}  // namespace

int TextModeFile::get() {
  if (ended_) return EOF;
  const int c = std::fgetc(file_.get());
  if (c == EOF || c == kEndOfFileMark) {
    ended_ = true;
    return EOF;
  }
  if (c != '\r') return c;
  const int following = std::fgetc(file_.get());
  if (following == '\n') return '\n';
  // Put back to be judged itself: CR CR LF arrives as a CR, then one line feed.
  if (following != EOF) std::ungetc(following, file_.get());
  return '\r';
}

bool TextModeFile::readLine(std::span<char> buffer) {
  std::size_t taken = 0;
  while (taken + 1 < buffer.size()) {
    const int c = get();
    if (c == EOF) break;
    buffer[taken++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (taken == 0) return false;
  buffer[taken] = '\0';
  return true;
}

void TextModeFile::put(char c) {
  if (std::fputc(static_cast<unsigned char>(c), file_.get()) == EOF && writeError_ == 0) writeError_ = errno != 0 ? errno : EIO;
}

void TextModeFile::write(std::string_view bytes) {
  for (char c : bytes) {
    if (c == '\n') put('\r');
    put(c);
  }
}

std::optional<std::string> TextModeFile::close() {
  int error = writeError_;
  // release gives the stream up first, so the handle cannot close it a second time.
  if (std::fclose(file_.release()) != 0 && error == 0) error = errno != 0 ? errno : EIO;
  if (error == 0) return std::nullopt;
  return std::generic_category().message(error);
}

}  // namespace quellarn
