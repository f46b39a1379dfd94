#include "exchange/text_mode_file.h"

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

void TextModeFile::write(std::string_view bytes) {
  std::FILE* file = file_.get();
  for (char c : bytes) {
    if (c == '\n') std::fputc('\r', file);
    std::fputc(static_cast<unsigned char>(c), file);
  }
}

}  // namespace quellarn
