#pragma once
#include "access/assignment_export.h"
#include "exchange/exchange_files.h"

namespace quellarn {

// The assignment table's export as the four data files of the shared directory.
class ExportFiles final : public AssignmentExport {
 public:
  explicit ExportFiles(ExchangeFiles& files) : files_(files) {}

  void truncate(File file) override;
  void appendLine(File file, std::string_view text) override;

 private:
  ExchangeFiles& files_;
};

}  // namespace quellarn
