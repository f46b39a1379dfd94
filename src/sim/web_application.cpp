/*
 * Plays the web application in an exchange of small text files with the master. Assignments, end
 * of work and the alarm go out as one value per file; the master's exported columns come back as
 * rows together with the alarm file. Codes are checked before the first write.
 */
#include "sim/web_application.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "sim/whole_file.h"

namespace quellarn::sim {
namespace {

constexpr std::string_view kWorkerFile = "rozSQLpracovnik.txt";
constexpr std::string_view kCubicleFile = "rozSQLkobka.txt";
constexpr std::string_view kLineFile = "rozSQLlinka.txt";
constexpr std::string_view kEndOfWorkFile = "ukonceni.txt";
constexpr std::string_view kAlarmFile = "poplach.txt";
// The files given a starting "0"; the export files below are left out because the master writes
// those.
constexpr std::array<std::string_view, 8> kWebApplicationFiles{kWorkerFile,     kCubicleFile,    kLineFile,
                                                               kEndOfWorkFile,  "ukoncenit.txt", "ukoncenik.txt",
                                                               "ukoncenil.txt", kAlarmFile};

constexpr std::string_view kExportedWorkers = "data_pr_roz.txt";
constexpr std::string_view kExportedCubicles = "data_roz.txt";
constexpr std::string_view kExportedLines = "data_linka.txt";
constexpr std::string_view kExportedStamps = "data_cas_roz.txt";

// Emptiness is tested separately because all_of is true for an empty range.
void requireCode(std::string_view what, std::string_view code) {
  const bool digits =
      !code.empty() && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits)
    throw std::invalid_argument(std::string(what) + " code must be decimal digits: '" + std::string(code) + "'");
}

}  // namespace

WebApplication::WebApplication(std::filesystem::path directory) : directory_(std::move(directory)) {
  std::filesystem::create_directories(directory_);
  for (std::string_view name : kWebApplicationFiles) {
    // A file that already exists keeps its content, so an assignment from an earlier run survives
    // a restart.
    if (!std::filesystem::exists(directory_ / name)) write(name, "0");
  }
}

void WebApplication::assign(std::string_view worker, std::string_view cubicle, std::string_view line) {
  requireCode("worker", worker);
  requireCode("cubicle", cubicle);
  requireCode("line", line);
  // The worker goes last: a poll that sees a new worker records the cubicle and line it finds then.
  write(kCubicleFile, cubicle);
  write(kLineFile, line);
  write(kWorkerFile, worker);
}

void WebApplication::endWork(std::string_view worker) {
  requireCode("worker", worker);
  write(kEndOfWorkFile, worker);
}

// Replaces whatever the file holds, including a "2" the master left as its acknowledgement.
void WebApplication::setAlarm(bool on) { write(kAlarmFile, on ? "1" : "0"); }

SiteExport WebApplication::readExport() const {
  const auto linesOf = [this](std::string_view name) {
    // A missing export file counts as empty, while other read errors still throw; the alarm file
    // below instead keeps missing and empty apart.
    return exportLines(readWholeFile(directory_ / name).value_or(std::string()));
  };
  return SiteExport{exportRows(linesOf(kExportedWorkers), linesOf(kExportedCubicles), linesOf(kExportedLines),
                               linesOf(kExportedStamps)),
                    readWholeFile(directory_ / kAlarmFile)};
}

void WebApplication::write(std::string_view name, std::string_view bytes) const {
  writeWholeFile(directory_ / name, bytes);
}

}  // namespace quellarn::sim
