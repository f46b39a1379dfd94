/*
 * Reads and writes the shared files by enum value, opening the file anew in each call. Reading
 * fills a per-file buffer that text and number look at later without touching the disk. Writers
 * open, write and close, and the outcome of each open and each checked close goes to the failure
 * log, which decides what is printed.
 */
#include "exchange/exchange_files.h"

#include <stdexcept>

#include "platform/conversions.h"
#include "platform/cp1250.h"

namespace quellarn {
namespace {

// Indexed by the enum's value, so the order must match ExchangeFile exactly.
constexpr std::array<std::string_view, 15> kFileNames = {
    "rozSQLpracovnik.txt", "rozSQLkobka.txt", "rozSQLlinka.txt", "ukonceni.txt",     "ukoncenit.txt",
    "ukoncenik.txt",       "ukoncenil.txt",   "poplach.txt",     "sumpracovnik.txt", "sumkobka.txt",
    "sumlinka.txt",        "data_pr_roz.txt", "data_roz.txt",    "data_linka.txt",   "data_cas_roz.txt",
};

}  // namespace

std::string_view exchangeFileName(ExchangeFile file) { return kFileNames.at(static_cast<std::size_t>(file)); }

std::string ExchangeFiles::pathOf(ExchangeFile file) const { return dir_ + std::string(exchangeFileName(file)); }

std::size_t ExchangeFiles::readIndexOf(ExchangeFile file) {
  const std::size_t index = static_cast<std::size_t>(file);
  // Files with a buffer come first in the enum; an export file's index falls past them and throws
  // instead of reaching beyond `buffers_`.
  if (index >= kReadFiles) throw std::logic_error("the system never reads " + std::string(exchangeFileName(file)));
  return index;
}

std::optional<TextModeFile> ExchangeFiles::open(ExchangeFile file, FileAccess access) {
  const std::string path = pathOf(file);
  RegularFile opened = openRegularFile(path, access, FinalLink::Refused);
  if (!opened.file) {
    // Logged before the box, since other work can run while the box is open.
    failures_.failed(path, access, opened.failure);
    // The same words whatever the file.
    static const std::string message = cp1250("Soubor text.txt se nepodařilo otevřít.");
    boxes_.show(message);
    return std::nullopt;
  }
  // Forgets an earlier failure of this kind of open, so that a new one is reported again.
  failures_.opened(path, access);
  return TextModeFile(std::move(opened.file));
}

void ExchangeFiles::readExchangeFile(ExchangeFile file) {
  // Picked before the open, so a file without a buffer throws with nothing opened. If the open
  // fails, the previous text stays.
  ReadBuffer& buffer = buffers_[readIndexOf(file)];
  auto stream = open(file, FileAccess::Read);
  if (!stream) return;
  while (stream->readLine(buffer)) {
    echo_ << text(file);
    echo_.flush();
  }
}

std::string_view ExchangeFiles::text(ExchangeFile file) const {
  const ReadBuffer& buffer = buffers_[readIndexOf(file)];
  return {buffer.data(), std::string_view(buffer.data(), buffer.size()).find('\0')};
}

std::int32_t ExchangeFiles::number(ExchangeFile file) const { return atol32(text(file)); }

void ExchangeFiles::close(ExchangeFile file, TextModeFile& stream) {
  // Closed explicitly because buffered bytes may fail to reach the file only now.
  const std::optional<std::string> failure = stream.close();
  if (failure) {
    failures_.writeFailed(pathOf(file), *failure);
  } else {
    failures_.written(pathOf(file));
  }
}

void ExchangeFiles::writeText(ExchangeFile file, std::string_view text) {
  auto stream = open(file, FileAccess::Write);
  if (!stream) return;
  // Without a zero byte, find gives npos and substr keeps the whole text.
  stream->write(text.substr(0, text.find('\0')));
  close(file, *stream);
}

void ExchangeFiles::writeResetBlock(ExchangeFile file, std::size_t size) {
  auto stream = open(file, FileAccess::Write);
  if (!stream) return;
  std::string block(size, '\0');
  // Needs a `size` of at least 1. A size of 10 gives "0" and nine zero bytes.
  block.front() = '0';
  stream->write(block);
  close(file, *stream);
}

void ExchangeFiles::truncate(ExchangeFile file) {
  // Opening for writing already empties the file; the stream is dropped at once.
  open(file, FileAccess::Write);
}

void ExchangeFiles::appendLine(ExchangeFile file, std::string_view text) {
  auto stream = open(file, FileAccess::Append);
  if (!stream) return;
  stream->write(text);
  stream->write("\n");
  close(file, *stream);
}

}  // namespace quellarn
