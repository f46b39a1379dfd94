// The exchange-file reader on arbitrary file bytes (zero bytes, no line end, long lines, a lone CR, a Ctrl-Z): two
// contents of one file read one after the other through the window's exchange files, each checked against a model
// of the reading rule written here independently.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "support/form_fixture.h"

namespace {

using quellarn::fuzz::require;

// The bytes as the C runtime's text mode delivers them: CR LF as one line feed, up to a Ctrl-Z.
std::string translated(std::string_view bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\x1a'; ++i) {
    const bool crlf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
    text += crlf ? '\n' : bytes[i];
    if (crlf) ++i;
  }
  return text;
}

// What fgets into 256 bytes takes each time: up to 255 bytes, ending after a line feed that comes first.
std::vector<std::string_view> fgetsPieces(std::string_view text) {
  constexpr std::size_t kMost = 255;
  std::vector<std::string_view> pieces;
  while (!text.empty()) {
    std::size_t length = std::min(text.size(), kMost);
    const std::size_t lineFeed = text.substr(0, length).find('\n');
    if (lineFeed != std::string_view::npos) length = lineFeed + 1;
    pieces.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return pieces;
}

// A buffer's text ends at its first zero byte.
std::string_view untilZero(std::string_view piece) { return piece.substr(0, piece.find('\0')); }

void readAndCheck(quellarn::FormFixture& f, std::string_view bytes) {
  using quellarn::ExchangeFile;
  {
    std::ofstream file(f.exchangeDir.path() / "rozSQLpracovnik.txt", std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  quellarn::ExchangeFiles& files = f.form.exchangeFiles();
  const std::string before(files.text(ExchangeFile::Worker));
  f.echo.str({});
  files.readExchangeFile(ExchangeFile::Worker);

  const std::string content = translated(bytes);
  const std::vector<std::string_view> pieces = fgetsPieces(content);
  const std::string_view text = files.text(ExchangeFile::Worker);
  require(text.size() <= 255, "the buffer's text is at most 255 bytes");
  require(f.platform.shownMessages().empty(), "the file opens");
  if (pieces.empty()) {
    require(text == before, "a file without a byte leaves the buffer as it was");
  } else {
    require(content.ends_with(pieces.back()), "the last piece ends the content");
    require(text == untilZero(pieces.back()), "the buffer holds the last piece, up to a zero byte");
  }
  std::string echoed;
  for (std::string_view piece : pieces) echoed += untilZero(piece);
  require(f.echo.str() == echoed, "every piece read is echoed as the buffer's text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  quellarn::FormFixture f;
  const std::string first = input.ConsumeRandomLengthString(1024);
  const std::string second = input.ConsumeRemainingBytesAsString();
  readAndCheck(f, first);
  readAndCheck(f, second);
  return 0;
}
