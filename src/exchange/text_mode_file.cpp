#include "exchange/text_mode_file.h"

#include <filesystem>

namespace quellarn {
namespace {

constexpr int kEndOfFileMark = 0x1A;

const char* binaryModeOf(TextModeFile::Mode mode) {
  switch (mode) {
    case TextModeFile::Mode::Read:
      return "rb";
    case TextModeFile::Mode::Write:
      return "wb";
    case TextModeFile::Mode::Append:
      return "ab";
  }
  return "rb";
}

}  // namespace

std::optional<TextModeFile> TextModeFile::open(const std::string& path, Mode mode) {
  // POSIX opens a directory for reading and only its reads fail; the web application's side refuses the open.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return std::nullopt;
  std::FILE* file = std::fopen(path.c_str(), binaryModeOf(mode));
  if (file == nullptr) return std::nullopt;
  return TextModeFile(file);
}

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
