#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "exchange/open_failure_log.h"
#include "exchange/text_mode_file.h"
#include "platform/message_boxes.h"

namespace quellarn {

// The files shared with the web application. The ones the system reads come first: each of them has a read buffer.
enum class ExchangeFile : std::size_t {
  Worker,          // rozSQLpracovnik.txt
  Cubicle,         // rozSQLkobka.txt
  Line,            // rozSQLlinka.txt
  EndOfWork,       // ukonceni.txt
  CompanionT,      // ukoncenit.txt, with the next two: companions of ukonceni.txt, only echoed
  CompanionK,      // ukoncenik.txt
  CompanionL,      // ukoncenil.txt
  Alarm,           // poplach.txt
  SumWorker,       // sumpracovnik.txt
  SumCubicle,      // sumkobka.txt
  SumLine,         // sumlinka.txt
  ExportWorkers,   // data_pr_roz.txt
  ExportCubicles,  // data_roz.txt
  ExportLines,     // data_linka.txt
  ExportStamps,    // data_cas_roz.txt
};

std::string_view exchangeFileName(ExchangeFile file);

// The shared directory with the read buffers of its files and the forms in which the system writes them. Every open
// is closed within the call; an open that fails shows one message and the call goes on as if the file were empty.
// Others can write into the directory (the web server), so only a regular file under the name opens: a symbolic link
// there, a FIFO or a device is a failed open, and nothing is read through it or written to it. A write that the file
// does not take in full (a full disk) shows no box; its path and reason go to the error stream.
class ExchangeFiles {
 public:
  static constexpr std::size_t kReadBufferSize = 256;
  static constexpr std::size_t kSumResetBlock = 25;
  static constexpr std::size_t kEndOfWorkResetBlock = 10;

  // `dir` ends in its separator; every line read is echoed to `echo` as it is; the path and the reason of a failed
  // open or write go to `errors`.
  ExchangeFiles(std::string dir, std::ostream& echo, std::ostream& errors, MessageBoxes& boxes)
      : dir_(std::move(dir)), echo_(echo), failures_(errors), boxes_(boxes) {}

  // Line by line into the file's buffer, which ends up holding the last line; a file without a byte leaves it.
  void readExchangeFile(ExchangeFile file);
  // The buffer up to its first zero byte.
  std::string_view text(ExchangeFile file) const;
  // The text as atol reads it.
  std::int32_t number(ExchangeFile file) const;

  // "w", the text as "%s" writes it.
  void writeText(ExchangeFile file, std::string_view text);
  // "w", a "0" and zero bytes up to `size`.
  void writeResetBlock(ExchangeFile file, std::size_t size);
  // "w", nothing written.
  void truncate(ExchangeFile file);
  // "a", the text and a line end.
  void appendLine(ExchangeFile file, std::string_view text);

 private:
  using ReadBuffer = std::array<char, kReadBufferSize>;
  static constexpr std::size_t kReadFiles = static_cast<std::size_t>(ExchangeFile::SumLine) + 1;

  static std::size_t readIndexOf(ExchangeFile file);
  std::string pathOf(ExchangeFile file) const;
  // The file's stream, or none once the failure has been shown.
  std::optional<TextModeFile> open(ExchangeFile file, FileAccess access);
  // Closes a written file; bytes that did not all reach it are named on the error stream, with no box: the operator
  // is told of failed opens only.
  void close(ExchangeFile file, TextModeFile& stream);

  std::string dir_;
  std::ostream& echo_;
  OpenFailureLog failures_;
  MessageBoxes& boxes_;
  std::array<ReadBuffer, kReadFiles> buffers_{};
};

}  // namespace quellarn
