#pragma once
#include <cstdint>
#include <string_view>

#include "access/assignment_record.h"
#include "access/assignment_table.h"
#include "access/output_commands.h"
#include "exchange/exchange_files.h"
#include "platform/controls.h"
#include "platform/wall_clock.h"

namespace quellarn {

// The window fields the exchange writes.
struct ExchangeFields {
  TEdit& workerText;
  TEdit& cubicleText;
  TEdit& lineText;
  TEdit& workerCode;
  TEdit& endOfWork;  // its change runs the end of work
  TMemo& time;
  TMemo& date;
};

// The exchange with the web application: the steps at start-up and at quit, the file poll with the alarm and new
// assignments, and the end of work. Owns CurrentAssignment, the one record value kept outside the table, which the card
// lookup shares.
class WebExchange {
 public:
  WebExchange(ExchangeFiles& files, AssignmentTable& table, OutputCommands& commands, WallClock& wallClock,
              ExchangeFields fields)
      : files_(files), table_(table), commands_(commands), wallClock_(wallClock), fields_(fields) {}

  // Resets the sum files and shows the assignment files' texts; ukonceni.txt only fills its buffer.
  void startUpExchange();
  // "0" into the three assignment files.
  void quitExchange();
  // One poll (the file poll button and its timer): the alarm request, then either the fields refreshed for the same
  // worker, which also passes on an end-of-work notice, or a new assignment recorded.
  void pollFiles();
  // The end-of-work field's change: the end of work for that text's worker, cut to fit.
  void endWorkNotice(std::string_view endOfWorkText);

  AssignmentRecord& currentAssignment() { return currentAssignment_; }
  std::int32_t lastWorkerCode() const { return lastWorkerCode_; }

 private:
  void alarmStep();
  void acknowledgeAlarm();
  void compareWorkerCode();
  void recordNewAssignment();
  void endWork(AssignmentTable& table, std::string_view key);

  ExchangeFiles& files_;
  AssignmentTable& table_;
  OutputCommands& commands_;
  WallClock& wallClock_;
  ExchangeFields fields_;
  AssignmentRecord currentAssignment_{};
  std::int32_t workerCode_ = 0;
  std::int32_t lastWorkerCode_ = 0;
};

}  // namespace quellarn
