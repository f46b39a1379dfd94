#include "exchange/export_files.h"

namespace quellarn {
namespace {

ExchangeFile exchangeFileOf(AssignmentExport::File file) {
  switch (file) {
    case AssignmentExport::File::Workers:
      return ExchangeFile::ExportWorkers;
    case AssignmentExport::File::Cubicles:
      return ExchangeFile::ExportCubicles;
    case AssignmentExport::File::Lines:
      return ExchangeFile::ExportLines;
    case AssignmentExport::File::Stamps:
      return ExchangeFile::ExportStamps;
  }
  return ExchangeFile::ExportWorkers;
}

}  // namespace

void ExportFiles::truncate(File file) { files_.truncate(exchangeFileOf(file)); }

// A code read from a file that ends in a line end keeps that line feed in the table; written out as it is, it would
// add a line to one export file only, and the web application would pair the four files' lines wrongly.
void ExportFiles::appendLine(File file, std::string_view text) {
  files_.appendLine(exchangeFileOf(file), text.substr(0, text.find('\n')));
}

}  // namespace quellarn
