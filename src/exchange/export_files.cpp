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

void ExportFiles::appendLine(File file, std::string_view text) { files_.appendLine(exchangeFileOf(file), text); }

}  // namespace quellarn
