#include "exchange/web_exchange.h"

#include <initializer_list>
#include <string>

#include "exchange/assignment_stamp.h"
#include "platform/conversions.h"

namespace quellarn {

void WebExchange::startUpExchange() {
  for (ExchangeFile sum : {ExchangeFile::SumWorker, ExchangeFile::SumCubicle, ExchangeFile::SumLine}) {
    files_.writeResetBlock(sum, ExchangeFiles::kSumResetBlock);
  }
  files_.readExchangeFile(ExchangeFile::Worker);
  fields_.workerText.setText(std::string(files_.text(ExchangeFile::Worker)));
  files_.readExchangeFile(ExchangeFile::Cubicle);
  fields_.cubicleText.setText(std::string(files_.text(ExchangeFile::Cubicle)));
  files_.readExchangeFile(ExchangeFile::Line);
  fields_.lineText.setText(std::string(files_.text(ExchangeFile::Line)));
  files_.readExchangeFile(ExchangeFile::EndOfWork);
}

void WebExchange::quitExchange() {
  for (ExchangeFile file : {ExchangeFile::Worker, ExchangeFile::Cubicle, ExchangeFile::Line}) {
    files_.writeText(file, "0");
  }
}

void WebExchange::pollFiles() {
  for (ExchangeFile file :
       {ExchangeFile::Worker, ExchangeFile::Cubicle, ExchangeFile::Line, ExchangeFile::EndOfWork,
        ExchangeFile::SumWorker, ExchangeFile::SumCubicle, ExchangeFile::SumLine, ExchangeFile::Alarm}) {
    files_.readExchangeFile(file);
  }
  alarmStep();
  workerCode_ = files_.number(ExchangeFile::Worker);
  fields_.workerCode.setText(IntToStr(workerCode_));
  compareWorkerCode();
}

void WebExchange::alarmStep() {
  switch (files_.number(ExchangeFile::Alarm)) {
    case 1:
      commands_.loadAlarmOn();
      break;
    case 0:
      commands_.loadAlarmOff();
      acknowledgeAlarm();
      break;
    default:
      break;
  }
}

void WebExchange::acknowledgeAlarm() { files_.writeText(ExchangeFile::Alarm, "2"); }

void WebExchange::compareWorkerCode() {
  if (workerCode_ != lastWorkerCode_) {
    recordNewAssignment();
    lastWorkerCode_ = workerCode_;
    return;
  }
  // A changed end-of-work text runs the end of work right here, before the assignment fields are refreshed.
  fields_.endOfWork.setText(std::string(files_.text(ExchangeFile::EndOfWork)));
  fields_.workerText.setText(std::string(files_.text(ExchangeFile::Worker)));
  fields_.cubicleText.setText(std::string(files_.text(ExchangeFile::Cubicle)));
  fields_.lineText.setText(std::string(files_.text(ExchangeFile::Line)));
}

void WebExchange::recordNewAssignment() {
  // The time of day is read before the date, each at its own moment.
  fields_.time.setText(timeText(wallClock_.timeOfDay()));
  const std::string time = fields_.time.Text();
  fields_.date.setText(dateText(wallClock_.today()));
  const std::string date = fields_.date.Text();

  AssignmentRecord& current = currentAssignment_;
  setField(current.worker, files_.text(ExchangeFile::Worker));
  setField(current.cubicle, files_.text(ExchangeFile::Cubicle));
  setField(current.line, files_.text(ExchangeFile::Line));
  setField(current.workerCopy, files_.text(ExchangeFile::Worker));
  setField(current.stamp, time + date);
  if (atol32(fieldText(current.worker)) != 0) table_.storeAssignment(current);
}

void WebExchange::endWorkNotice(std::string_view endOfWorkText) {
  setField(currentAssignment_.worker, endOfWorkText);
  endWork(table_, fieldText(currentAssignment_.worker));
}

void WebExchange::endWork(AssignmentTable& table, std::string_view key) {
  // Taken before any file is touched: a failed open shows a box, and a poll inside it may record a new assignment
  // into CurrentAssignment; the output that goes off must still be the one of the worker whose end this is.
  const std::int32_t accessCode = accessCodeOf(currentAssignment_);
  table.removeAssignments(key);
  for (ExchangeFile companion : {ExchangeFile::CompanionT, ExchangeFile::CompanionK, ExchangeFile::CompanionL}) {
    files_.readExchangeFile(companion);
  }
  files_.writeResetBlock(ExchangeFile::EndOfWork, ExchangeFiles::kEndOfWorkResetBlock);
  table.exportAssignments();
  commands_.loadSwitchOff(accessCode);
}

}  // namespace quellarn
